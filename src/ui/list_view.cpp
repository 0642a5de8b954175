// The rows, their selection and their renaming. Input and drawing have files of their own.
#include "ui/list_view.h"

#include <algorithm>
#include <utility>

namespace maravel {
namespace {

constexpr int kNarrowestColumn = 16;
constexpr int kWidestColumn = 512;
constexpr int kLongestName = 256;  // Bytes.

}  // namespace

void CListViewItem::Edit() {
  // A row that has left its list has no owner, so the call then does nothing.
  if (owner_) owner_->BeginRename(owner_->IndexOf(this));
}

void CListViewItem::EndRename(bool commit) {
  if (owner_) owner_->EndRename(commit);
}

void CListView::Create(int left, int top, int width, int height, CControl* parent, Texts columnTitles,
                       ListOptions options, CPopupProvider popupProvider) {
  CControl::Create(left, top, width, height, {}, parent);
  options_ = options;
  popupProvider_ = std::move(popupProvider);
  rowHeight_ = kTextHeight;
  resize_.reset();
  JoinTabRing();

  headers_.clear();
  const auto edge = [&](int column) {
    // Multiplying before dividing leaves no pixels over: 100 pixels in three columns give edges at
    // 0, 33, 66 and 100, and the last column takes the odd pixel.
    return column * (w - kCellSize) / static_cast<int>(columnTitles.size());
  };
  for (const std::string_view title : columnTitles) {
    const int column = ColumnCount();
    // A deque does not move its elements when one is added at the end, so the headers already
    // created stay where they are.
    CPushButton& header = headers_.emplace_back();
    header.Create(edge(column), 0, edge(column + 1) - edge(column), kCellSize, title, this);
    header.active = options.headerActive;
  }
  scrollBar_.Create(w - kCellSize, 0, kCellSize, h, this);
  Clear();
}

void CListView::CreateIconList(int left, int top, int width, int height, CControl* parent, Texts columnTitles,
                               ListOptions options, CPopupProvider popupProvider) {
  Create(left, top, width, height, parent, columnTitles, options, std::move(popupProvider));
  // This has to follow Create, which sets the height for rows of text.
  rowHeight_ = kCellSize;
}

void CListView::SetSize(int width, int height) {
  CControl::SetSize(width, height);
  scrollBar_.x = w - kCellSize;
  scrollBar_.SetSize(kCellSize, h);
  UpdateScrollRange();
  // A single column is stretched to the new width. With several, the first asks for the width it
  // has, and the columns after it absorb the change.
  if (!headers_.empty()) SetColumnWidth(0, ColumnCount() > 1 ? headers_[0].w : w - kCellSize);
}

// The columns to the left stay as they are, and those to the right pay from the last one
// backwards. With 200 pixels for columns of 60, 70 and 70, setting the first to 150 leaves an
// excess of 90: the last gives 54 and stops at 16, the middle one gives the other 36 and ends at
// 34. A negative excess widens them in the same order.
void CListView::SetColumnWidth(int column, int width) {
  CPushButton& header = headers_.at(column);
  int room = w - kCellSize - header.x;
  // Keeps back the least width for every column further right.
  const int widest = std::min(room - kNarrowestColumn * (ColumnCount() - 1 - column), kWidestColumn);
  header.w = std::max(std::min(width, widest), kNarrowestColumn);

  for (int i = column + 1; i < ColumnCount(); ++i) room -= headers_[i].w;
  int excess = header.w - std::min(room, kWidestColumn);
  for (int i = ColumnCount() - 1; i > column && excess != 0; --i) {
    const int before = headers_[i].w;
    headers_[i].w = std::clamp(before - excess, kNarrowestColumn, kWidestColumn);
    excess -= before - headers_[i].w;
  }
  for (int i = column + 1; i < ColumnCount(); ++i) headers_[i].x = headers_[i - 1].x + headers_[i - 1].w;
}

CListViewItem& CListView::AddTextItem(Texts texts, std::any userData, int index) {
  if (index < 0 || index > RowCount()) index = RowCount();
  // The anchor and the current row move along with their rows. An empty list has no anchor row to
  // move, so the anchor stays 0.
  if (anchor_ >= index && !rows_.empty()) ++anchor_;
  if (current_ >= index) ++current_;
  // Without a current row the new one becomes current, so that the keys have a place to start, but
  // it is not selected.
  if (current_ < 0) current_ = index;

  CListViewItem& row = **rows_.insert(rows_.begin() + index, std::make_unique<CListViewItem>());
  row.columns.assign(texts.begin(), texts.end());
  // At least one text, even without columns, because renaming writes to the first. Texts beyond
  // the last column are dropped.
  row.columns.resize(std::max(ColumnCount(), 1));
  row.userData = std::move(userData);
  row.owner_ = this;
  return row;
}

CListViewItem& CListView::AddIconItem(Texts texts, Icon icon, std::any userData, int index) {
  CListViewItem& row = AddTextItem(texts, std::move(userData), index);
  row.icon = icon;
  return row;
}

void CListView::RemoveItem(int index) {
  if (!GetItem(index)) return;
  Retire(std::move(rows_[index]));
  rows_.erase(rows_.begin() + index);
  // The count is already the new one. If row 2 of three was current and is removed, 2 equals the
  // count and row 1 becomes current; removing the only row gives -1.
  if (current_ > index || current_ == RowCount()) --current_;
  if (anchor_ > index || (anchor_ > 0 && anchor_ == RowCount())) --anchor_;
}

void CListView::Clear() {
  for (auto& row : rows_) Retire(std::move(row));
  rows_.clear();
  current_ = -1;
  anchor_ = 0;
}

// Whatever the mouse had begun may have been about this row.
void CListView::Retire(std::unique_ptr<CListViewItem> row) {
  // Ending without a commit calls no rename hook, so none runs while the list is half changed.
  if (renamedRow_ == row.get()) EndRename(false);
  if (dropTarget_ == row.get()) dropTarget_ = nullptr;
  press_ = Press::None;
  move_.reset();
  CancelDrag();
  // From here on the row's own Edit and EndRename no longer reach the list.
  row->owner_ = nullptr;
  DestroyAtFrameEnd(std::move(row));
}

CListViewItem* CListView::GetItem(int index) const {
  return index >= 0 && index < RowCount() ? rows_[index].get() : nullptr;
}

int CListView::IndexOf(const CListViewItem* row) const {
  for (int i = 0; i < RowCount(); ++i) {
    if (rows_[i].get() == row) return i;
  }
  return -1;
}

int CListView::GetSelected() const {
  for (int i = 0; i < RowCount(); ++i) {
    if (rows_[i]->selected) return i;
  }
  return -1;
}

void CListView::Select(int index, SelectMode mode) {
  if (mode == SelectMode::Only) {
    for (const auto& row : rows_) row->selected = false;
  }
  CListViewItem* const row = GetItem(index);
  // An index outside the list leaves no current row and puts the anchor back to the top.
  current_ = row ? index : -1;
  anchor_ = row ? index : 0;
  if (row) row->selected = mode != SelectMode::Toggle || !row->selected;
}

void CListView::SelectRange(int first, int last, bool add) {
  if (first > last) std::swap(first, last);
  for (int i = 0; i < RowCount(); ++i) {
    rows_[i]->selected = (i >= first && i <= last) || (add && rows_[i]->selected);
  }
}

// Not on every change of the rows, so that a list which is cleared and refilled keeps its place.
void CListView::UpdateScrollRange() {
  scrollBar_.SetRange(RowCount());
  scrollBar_.SetPage(WholeRows());
}

void CListView::EnsureVisible(int index) {
  // Rows may have been added since the last frame, so the scroll bar has to learn the count first.
  UpdateScrollRange();
  scrollBar_.ScrollIntoView(index);
}

Rect CListView::RowsArea() const {
  const Point corner = GetScreenPos();
  return {corner.x, corner.y + kCellSize, w - kCellSize, h - kCellSize};
}

int CListView::RowIndexAt(Point point) const {
  const Rect area = RowsArea();
  const int row = (point.y - area.y) / rowHeight_;
  // The strip below the last whole row belongs to no row. With 100 pixels and rows of 16, the last
  // four pixels give row 6 of a page of 6, hence -1.
  return area.Contains(point) && row < WholeRows() ? FirstVisibleRow() + row : -1;
}

int CListView::InsertionIndexAt(int screenY) const {
  // Half a row is added to round to the nearest gap. With rows of 16, up to 7 pixels into row 2
  // means in front of it, and from 8 on in front of row 3.
  const int rowsAbove = (screenY - RowsArea().y + rowHeight_ / 2) / rowHeight_;
  return std::min(FirstVisibleRow() + std::clamp(rowsAbove, 0, scrollBar_.Page()), RowCount());
}

void CListView::BeginRename(int index) {
  // Comes before the row is looked up, because the hooks of the earlier rename may refill the list
  // and change what the index means.
  EndRename(true);
  CListViewItem* const row = GetItem(index);
  if (!row) return;
  // A row that is already selected keeps the others selected too.
  Select(index, row->selected ? SelectMode::Add : SelectMode::Only);
  EnsureVisible(index);
  renamedRow_ = row;
  const int width = (static_cast<int>(row->Text().size()) + 1) * kTextHeight / 2;
  renameEdit_.Begin(width, kLongestName, row->Text(), ImeMode::Off);
  // Draw ends a rename as soon as the list is without the focus, so the list must take it here.
  Activate(false);
}

void CListView::EndRename(bool commit) {
  // Cleared before the hooks run, so that a hook which clears the list or ends the rename again
  // finds none in progress.
  CListViewItem* const row = std::exchange(renamedRow_, nullptr);
  if (!row) return;
  renameEdit_.End(ImeMode::Off);
  const std::string text = renameEdit_.GetText();
  if (!commit || text.empty() || !OnRename(*row, text)) return;
  row->columns.front() = text;
  OnRenamed(*row);
}

CCommand CListView::RenameCommand() {
  // The current row is looked up when the command runs, and -1 then renames nothing. The command
  // holds a pointer to the list and must not outlive it.
  return [this] { BeginRename(current_); };
}

// ProcessInput discards the move at its start, so the owner has to ask between two calls of it.
std::optional<RowMove> CListView::TakeMove() { return std::exchange(move_, std::nullopt); }

}  // namespace maravel
