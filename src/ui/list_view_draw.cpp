// How a list view and its dragged rows look.
#include <algorithm>

#include "ui/list_view.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

constexpr int kTextIndent = 4;

// Where the first text lies in a row.
Point NameOffset(const CListViewItem& row) {
  return row.icon ? Point{kCellSize + 2 * kTextIndent, (kCellSize - kTextHeight) / 2} : Point{kTextIndent, 0};
}

void PaintClipped(std::string_view text, Point at, Color color, int right, int bottom) {
  // A column may be narrower than the indent of its text, which would give PaintText a zero or
  // negative size.
  if (right <= at.x || bottom <= at.y) return;
  PaintText(text, at, color, {.maxWidth = right - at.x, .maxHeight = bottom - at.y});
}

}  // namespace

void CListView::Draw() {
  // A rename lasts only while its row is current and selected and the list has the focus. Anything
  // else that happened since the last frame commits it here, before the rows are drawn, because
  // the hooks may change them. Without a rename in progress the call does nothing.
  const bool renameWasLeft =
      !HasFocus() || renamedRow_ != CurrentRow() || !CurrentRow() || !CurrentRow()->selected;
  if (renameWasLeft) EndRename(true);
  UpdateScrollRange();

  DrawChildren();
  DrawColumns();
  DrawRows();
  if (options_.reorderable && IsDragging() && RowsArea().Contains(Pointer.position)) DrawInsertionMarker();
  if (HasFocus()) DrawFocusFrame();
}

void CListView::DrawColumns() const {
  const auto& style = CurrentStyle().listView;
  const Rect area = RowsArea();
  const auto paintColumn = [&](int column, int left, int width) {
    PaintGradient({area.x + left, area.y, width, area.height},
                  column % 2 == 0 ? style.defaultBaseColorOdd : style.defaultBaseColorEven);
  };
  int used = 0;
  for (int column = 0; column < ColumnCount(); ++column) {
    paintColumn(column, used, headers_[column].w);
    used += headers_[column].w;
  }
  // Whatever the columns leave free is painted like one more column, with an empty button as its
  // header.
  if (used >= area.width) return;
  paintColumn(ColumnCount(), used, area.width - used);
  PaintThreeAcross(atlas::kButton, {area.x + used, area.y - kCellSize, area.width - used, kCellSize});
}

// A row that does not fit whole has no height: the list shows whole rows only, as many as a page holds.
Rect CListView::RowRect(int index) const {
  const Rect area = RowsArea();
  const int top = area.y + (index - FirstVisibleRow()) * rowHeight_;
  return {area.x, top, area.width, top + rowHeight_ <= area.Bottom() ? rowHeight_ : 0};
}

void CListView::DrawRows() {
  // The first row without a height ends the loop, so rows below the page cost nothing.
  for (int i = FirstVisibleRow(); i < RowCount() && RowRect(i).height > 0; ++i) {
    const Rect area = RowRect(i);
    DrawRow(*rows_[i], area);
    // The editor stands exactly where DrawRow leaves out the name.
    if (rows_[i].get() == renamedRow_) renameEdit_.Draw(Point{area.x, area.y} + NameOffset(*renamedRow_));
  }
}

void CListView::DrawRow(const CListViewItem& row, Rect area) const {
  const Color color = DrawHighlight(row, area, HasFocus() && &row == CurrentRow());
  const Point name = NameOffset(row);
  // In a list without columns a row still has one text, but there is no header to place it by.
  const int columns = std::min(ColumnCount(), static_cast<int>(row.columns.size()));
  for (int column = 0; column < columns; ++column) {
    const int left = area.x + headers_[column].x;
    const int right = left + headers_[column].w;
    const bool isName = column == 0;
    if (isName && row.icon) {
      // The icon is cut off at the column's right edge: a column of 16 pixels leaves it at most
      // 12.
      const int width = std::min(right - left - kTextIndent, kCellSize);
      row.icon->Paint({left + kTextIndent, area.y, width, area.height});
    }
    if (isName && &row == renamedRow_) continue;
    // The other columns use the name's vertical offset as well, so that all texts of a row with an
    // icon share one line.
    const Point at{left + (isName ? name.x : kTextIndent), area.y + name.y};
    PaintClipped(row.columns[column], at, color, right, area.Bottom());
  }
}

// Gives the colour of the text that goes on it.
Color CListView::DrawHighlight(const CListViewItem& row, Rect area, bool current) const {
  const auto& style = CurrentStyle().listView;
  // The target was chosen during input, and another control may have claimed the drop since, so
  // the claim is checked again here.
  const bool lit = row.selected || (&row == dropTarget_ && DropClaim == this);
  if (lit) PaintGradient(area, style.selectedBaseColor);
  if (current) PaintOutline({area.x + 1, area.y, area.width - 1, area.height}, style.focusFrameColor);
  return lit ? style.selectedFontColor : style.defaultFontColor;
}

void CListView::DrawInsertionMarker() const {
  // The index may be one past the last row shown. That rectangle has no height, but its top is
  // still right for a line under the last row.
  const Rect row = RowRect(InsertionIndexAt(Pointer.position.y));
  PaintFill({row.x, row.y - 1, row.width, 2}, CurrentStyle().listView.focusFrameColor);
}

// The rows keep the height beside the pointer that they had when the button went down.
void CListView::DrawDragImages() {
  const int left = Pointer.position.x - kCellSize / 2;
  // This is where row 0 would lie if the list had moved with the pointer since the press. With the
  // area at 100, a scroll position of 2, rows of 16, the press at 140 and the pointer now at 150,
  // it is 100 - 32 + 10 = 78. The pressed row 4 is then drawn at 142, 8 pixels above the pointer,
  // just as it lay at 132 under the press.
  const int firstTop =
      RowsArea().y - pressScroll_ * rowHeight_ + Pointer.position.y - clicks_.PressPosition().y;
  // Runs over all rows, since selected ones that are scrolled out of sight are dragged too.
  for (int i = 0; i < RowCount(); ++i) {
    const CListViewItem& row = *rows_[i];
    if (!row.selected) continue;
    const Point name = NameOffset(row);
    const Rect area{left, firstTop + i * rowHeight_, name.x + TextWidth(row.Text()) + kTextIndent,
                    rowHeight_};
    const Color color = DrawHighlight(row, area, i == current_);
    if (row.icon) row.icon->Paint({left + kTextIndent, area.y, kCellSize, kCellSize});
    PaintText(row.Text(), Point{left, area.y} + name, color);
  }
}

}  // namespace maravel
