// Rows in columns, with selection, scrolling, renaming in place, dragging and a popup menu.
//
//   list_.Create(8, 20, 240, 128, &window_, {"Name", "Surface"}, {.renamable = true});
//   list_.AddTextItem({scene.Name(), surface.Name()}, &scene);
//   if (CScene* scene = list_.SelectedData<CScene*>()) ...
//
// A row that leaves the list lives until the end of the frame, so any hook may refill the list.
#pragma once

#include <deque>
#include <initializer_list>
#include <memory>

#include "ui/click_tracker.h"
#include "ui/drag_list.h"
#include "ui/list_view_item.h"
#include "ui/scroll_bar.h"
#include "ui/text_edit.h"

namespace maravel {

class CPopupMenu;

// Gives the menu for a right click, or null. The row is null for a click below the last one.
using CPopupProvider = std::function<CPopupMenu*(CListViewItem* row)>;

struct ListOptions {
  DragKind dragKind = DragKind::None;
  bool multiSelect = false;
  bool reorderable = false;  // Needs a drag kind. See TakeMove.
  bool renamable = false;
  bool headerActive = false;
};

enum class SelectMode { Only, Add, Toggle };

// The user has dropped row `from` in front of row `before`, which may be the row count.
struct RowMove {
  int from, before;

  int Destination() const { return from < before ? before - 1 : before; }
};

class CListView : public CControl, public CDragSource {
 public:
  using Texts = std::initializer_list<std::string_view>;

  void Create(int x, int y, int w, int h, CControl* parent, Texts columnTitles, ListOptions options = {},
              CPopupProvider popupProvider = {});
  // With rows tall enough for icons.
  void CreateIconList(int x, int y, int w, int h, CControl* parent, Texts columnTitles,
                      ListOptions options = {}, CPopupProvider popupProvider = {});
  void SetSize(int width, int height) override;

  // The columns to its right give or take the difference.
  void SetColumnWidth(int column, int width);
  const CPushButton& Header(int column) const { return headers_[column]; }

  // Columns without a text stay empty. An index outside the list appends.
  CListViewItem& AddTextItem(Texts texts, std::any userData = {}, int index = -1);
  CListViewItem& AddIconItem(Texts texts, Icon icon, std::any userData = {}, int index = -1);
  void RemoveItem(int index);
  void Clear();

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Null, and -1, for what is not in the list.
  CListViewItem* GetItem(int index) const;
  int IndexOf(const CListViewItem* row) const;

  // The first selected row, or -1.
  int GetSelected() const;
  CListViewItem* SelectedItem() const { return GetItem(GetSelected()); }
  template <class T>
  T SelectedData() const {
    const CListViewItem* row = SelectedItem();
    return row ? row->Data<T>() : T{};
  }

  // The row that the keys act on, or -1. It need not be selected.
  int CurrentIndex() const { return current_; }
  // Also makes the row current. Select(-1) deselects all.
  void Select(int index, SelectMode mode = SelectMode::Only);
  void SelectRange(int first, int last, bool add);

  void EnsureVisible(int index);
  int FirstVisibleRow() const { return scrollBar_.Position(); }
  // Beyond the last row it counts on; outside the rows' area it is -1.
  int RowIndexAt(Point point) const;
  int InsertionIndexAt(int screenY) const;

  // Selects the row, scrolls to it and opens its first text for editing.
  void BeginRename(int index);
  void EndRename(bool commit);
  bool IsRenaming() const { return renamedRow_ != nullptr; }
  // For a menu item: renames whichever row is current when it runs.
  CCommand RenameCommand();

  // Reports a drop of a reorderable list once. Moving the things and refilling is up to the owner.
  std::optional<RowMove> TakeMove();

  bool ProcessInput() override;
  void Draw() override;
  void DrawDragImages() override;

 protected:
  virtual bool CanRename(CListViewItem&) { return true; }
  // True accepts the text, which is never empty.
  virtual bool OnRename(CListViewItem&, const std::string&) { return true; }
  virtual void OnRenamed(CListViewItem&) {}
  virtual bool CanDropOn(CListViewItem&) { return false; }
  virtual void OnDrop(CListViewItem&) {}
  // A double click, or Enter.
  virtual void OnItemActivate(CListViewItem&) {}

 private:
  // What the left button will do when it is released.
  enum class Press { None, Settled, Toggle, Select, Repeat };

  struct ColumnResize {
    int column, startWidth, startX;
  };

  Rect RowsArea() const;
  int WholeRows() const { return (h - kCellSize) / rowHeight_; }
  int ColumnCount() const { return static_cast<int>(headers_.size()); }
  CListViewItem* CurrentRow() const { return GetItem(current_); }
  void UpdateScrollRange();
  void Retire(std::unique_ptr<CListViewItem> row);

  bool TakeMouse();
  bool TakeColumnResize();
  bool TakeLeftPress();
  bool TakeLeftHold();
  bool TakeLeftRelease();
  bool TakeRightPress();
  void FinishClick(Press press);
  void DeselectAll();
  bool ExtendsSelection() const;
  void ChooseCurrent(bool keepOthers);
  void ScrollAtEdges();
  bool UpdateDropTarget();
  void BeginDragIfMoved();
  void TakeKeys();
  void Step(int direction);
  void RenameCurrentIfAllowed();

  void DrawColumns() const;
  void DrawRows();
  void DrawRow(const CListViewItem& row, Rect area) const;
  Color DrawHighlight(const CListViewItem& row, Rect area, bool current) const;
  Rect RowRect(int index) const;
  void DrawInsertionMarker() const;

  ListOptions options_;
  CPopupProvider popupProvider_;
  int rowHeight_ = kTextHeight;
  std::deque<CPushButton> headers_;
  CScrollBar scrollBar_;

  std::vector<std::unique_ptr<CListViewItem>> rows_;
  int current_ = -1;
  int anchor_ = 0;  // Where a range with Shift begins.

  Press press_ = Press::None;
  int pressScroll_ = 0;
  ClickTracker clicks_;
  KeyRepeat repeat_;
  std::optional<ColumnResize> resize_;
  std::optional<RowMove> move_;
  CListViewItem* dropTarget_ = nullptr;

  CListViewItem* renamedRow_ = nullptr;
  CTextEdit renameEdit_;
};

}  // namespace maravel
