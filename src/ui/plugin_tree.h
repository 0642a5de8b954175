// The tree in which the user arranges the plugins of one type into folders, and its block of Config.txt.
// Choosing a folder shows its contents in the directory list; choosing a plugin selects that plugin.
#pragma once

#include "ui/directory_list_view.h"
#include "ui/plugin_tree_node.h"
#include "ui/popup_menu.h"

namespace maravel {

class CPluginTreeOwner {
 public:
  // The menu for a right click on a plugin.
  virtual CPopupMenu* GetPopup(PluginTreeItem&) { return nullptr; }
  // A double click on a plugin.
  virtual void OnFileActivate(PluginTreeItem&) {}

 protected:
  ~CPluginTreeOwner() = default;
};

class CPluginTree : public CControl, public CDragSource {
 public:
  // The caption names the root. The list, whose window the tree shows and hides, and the owner may be null.
  void Create(int x, int y, int w, int h, std::string_view caption, CControl* parent,
              CDirectoryListView* list, CPluginTreeOwner* owner);
  void SetSize(int width, int height) override;

  // Plugins that `find` does not know, or that are already placed, are skipped in silence.
  void Read(DataReader& in, std::string_view typeName, float fileVersion, const PluginFinder& find);
  void Write(DataWriter& out, std::string_view typeName) const;

  // Both are null only before Create.
  CPluginTreeDir* Root() const { return root_.get(); }
  CPluginTreeNode* Selected() const { return selected_; }
  PluginTreeItem* SelectedPlugin() const;

  // As by a click.
  void SelectNode(CPluginTreeNode& node);
  // Also scrolls to it. Null, or a plugin that is not in this tree, selects the root.
  void SelectPlugin(const PluginTreeItem* plugin);
  // Expands the folders above the selected node, and scrolls to it.
  void EnsureSelectedVisible();

  void BeginRename(CPluginTreeNode& node);
  void EndRename(bool commit);
  bool IsRenaming() const { return renamed_ != nullptr; }

  // The menu that makes a folder in `parent`, and deletes or renames `folder` unless that is null.
  CPopupMenu& FolderMenu(CPluginTreeDir& parent, CPluginTreeDir* folder, CCommand rename);

  // The icon and the name, on the screen. Empty for a node that is out of sight.
  Rect LabelRect(const CPluginTreeNode& node) const;

  bool ProcessInput() override;
  void Draw() override;
  void DrawDragImages() override;

 private:
  friend class CPluginTreeNode;
  friend class CPluginTreeDir;
  friend class PluginTreeItem;

  struct Row {
    CPluginTreeNode* node;
    int depth;
  };

  // What the left button went down on.
  enum class Press { None, Label, SelectedLabel, ExpandBox };

  struct Hit {
    CPluginTreeNode* label = nullptr;
    CPluginTreeDir* expandBox = nullptr;
  };

  // Every node outside the collapsed folders, from the root down. LayOut also tells the scroll bar.
  std::vector<Row> Rows() const;
  std::vector<Row> LayOut();
  static int IndexOf(const std::vector<Row>& rows, const CPluginTreeNode* node);
  bool IsInView(const std::vector<Row>& rows, int index) const;
  Point RowOrigin(const std::vector<Row>& rows, int index) const;
  Rect LabelRect(const CPluginTreeNode& node, Point origin) const;
  static Rect ExpandBoxRect(CPluginTreeNode& node, Point origin);

  // Drops every reference to the node and to what it holds. Erase then destroys it.
  void Forget(const CPluginTreeNode& node);
  void Erase(CPluginTreeNode& node);

  void TakeRenameInput();
  Hit HitUnderPointer();
  bool TakeMouse();
  bool TakeLeftPress(Hit hit);
  bool TakeLeftHold(Hit hit);
  bool TakeLeftRelease(Hit hit);
  bool TakeRightPress(CPluginTreeNode& node);
  CPluginTreeDir* ClaimDropFolder(CPluginTreeNode* label);
  void DoubleClick(CPluginTreeNode& node);
  void Toggle(CPluginTreeDir& folder);
  bool TakeKeys();
  void TakeArrow(Key arrow);
  void SelectParent();
  void Step(int direction);

  void DrawBranches(CPluginTreeNode& node, Point origin) const;
  void DrawNode(CPluginTreeNode& node, Point origin);

  std::unique_ptr<CPluginTreeDir> root_;
  CPluginTreeNode* selected_ = nullptr;
  CDirectoryListView* list_ = nullptr;
  CPluginTreeOwner* owner_ = nullptr;
  CScrollBar scrollBar_;
  CPopupMenu folderMenu_;

  Press press_ = Press::None;
  CPluginTreeNode* pressed_ = nullptr;
  CPluginTreeDir* dropTarget_ = nullptr;
  ClickTracker clicks_;
  KeyRepeat repeat_;

  CPluginTreeNode* renamed_ = nullptr;
  CTextEdit renameEdit_;
};

}  // namespace maravel
