// What the mouse and the keys do to a list view.
#include <utility>

#include "foundation/device/frame_timer.h"
#include "ui/list_view.h"
#include "ui/pointer.h"
#include "ui/popup_menu.h"

namespace maravel {
namespace {

constexpr int kBoundaryReach = 4;  // Pixels on either side of a column's edge.
constexpr std::uint32_t kEdgeScrollFrames = 6;

}  // namespace

bool CListView::ProcessInput() {
  UpdateScrollRange();
  // A move and a drop target hold for one frame only, and a disabled list loses them as well.
  move_.reset();
  dropTarget_ = nullptr;
  if (!enabled) return false;
  if (TakeMouse()) return true;

  if (clicks_.TakeDueRename() && HasFocus() && CurrentRow() && CurrentRow()->selected) {
    RenameCurrentIfAllowed();
  } else if (IsRenaming()) {
    const EditResult result = renameEdit_.Update();
    // Any result other than Editing ends the rename, and only Finished keeps the text.
    if (result != EditResult::Editing) EndRename(result == EditResult::Finished);
  } else if (HasFocus() && CurrentRow()) {
    TakeKeys();
  }
  return CControl::ProcessInput();
}

bool CListView::TakeMouse() {
  const bool overRows = RowsArea().Contains(Pointer.position);
  const PressState left = MouseButtonState(MouseButton::Left);
  // A press outside the rows only commits the rename. It is used up here, so that it does not also
  // start resizing a column.
  if (left == PressState::Pressed && !overRows && IsRenaming()) {
    EndRename(true);
    return true;
  }
  // A press lives on through Held and Released. One released outside the rows is forgotten in the
  // next frame, when the button is up.
  if (left == PressState::Up || left == PressState::Pressed) press_ = Press::None;
  if (TakeColumnResize()) return true;

  if (!overRows) {
    // A drag that has left the list is for the other controls to see.
    if (press_ == Press::None || left != PressState::Held || DraggedKind() != DragKind::None) return false;
    BeginDragIfMoved();
    return true;
  }
  if (left == PressState::Pressed) return TakeLeftPress();
  if (left == PressState::Held && TakeLeftHold()) return true;
  if (left == PressState::Released && TakeLeftRelease()) return true;
  return IsButtonPressed(MouseButton::Right) && TakeRightPress();
}

bool CListView::TakeColumnResize() {
  const Point pointer = Pointer.position - GetScreenPos();
  if (MouseButtonState(MouseButton::Left) != PressState::Held) resize_.reset();
  if (resize_) {
    Pointer.Claim(CursorShape::ResizeWE);
    // Measured from where the drag of the edge began, not from the last frame. A pointer that went
    // past the narrowest width therefore meets the edge again on its way back.
    SetColumnWidth(resize_->column, resize_->startWidth + pointer.x - resize_->startX);
    return true;
  }

  // A row being dragged across the headers must not pick up a column's edge.
  if (press_ != Press::None || pointer.x >= w - kCellSize - 1) return false;
  for (int column = 0; column < ColumnCount(); ++column) {
    const CPushButton& header = headers_[column];
    const Rect boundary{header.x + header.w - kBoundaryReach, 0, 2 * kBoundaryReach, kCellSize};
    if (!boundary.Contains(pointer)) continue;
    Pointer.Claim(CursorShape::ResizeWE);
    if (IsButtonPressed(MouseButton::Left)) resize_ = ColumnResize{column, header.w, pointer.x};
    break;
  }
  // Hovering over an edge only changes the cursor; the input is taken once the button goes down
  // there.
  return resize_.has_value();
}

bool CListView::TakeLeftPress() {
  const int index = RowIndexAt(Pointer.position);
  const CListViewItem* const row = GetItem(index);
  // Has to be read before Activate takes the focus and the current row changes.
  const bool wasCurrent = HasFocus() && index == current_;
  clicks_.Press();
  pressScroll_ = FirstVisibleRow();
  Activate(true);
  if (!row) {
    DeselectAll();
    return true;
  }

  // What would spoil a drag of the present selection waits for the release.
  current_ = index;
  if (IsCtrlDown() && (options_.dragKind != DragKind::None || options_.multiSelect)) {
    press_ = Press::Toggle;
  } else if (row->selected && !IsShiftDown()) {
    press_ = wasCurrent ? Press::Repeat : Press::Select;
  } else {
    // A range is complete at once. A single row is selected now, so that it can be dragged, and
    // again on release, where the click is counted.
    press_ = ExtendsSelection() ? Press::Settled : Press::Select;
    ChooseCurrent(false);
  }
  return true;
}

bool CListView::TakeLeftHold() {
  if (options_.reorderable && IsDragging()) ScrollAtEdges();
  if (UpdateDropTarget()) return true;
  if (press_ == Press::None) return false;
  BeginDragIfMoved();
  return true;
}

bool CListView::TakeLeftRelease() {
  // Cleared before any hook runs, so that the press is not acted on twice.
  const Press press = std::exchange(press_, Press::None);
  if (options_.reorderable && IsDragging() && SelectedItem()) {
    // Only the first selected row is reported as the one that moved.
    move_ = RowMove{GetSelected(), InsertionIndexAt(Pointer.position.y)};
  }
  if (UpdateDropTarget()) {
    // The hook may refill the list, so the target is forgotten before the call.
    OnDrop(*std::exchange(dropTarget_, nullptr));
    return true;
  }
  if (CurrentRow()) FinishClick(press);
  return false;
}

void CListView::FinishClick(Press press) {
  switch (press) {
    case Press::None:
    case Press::Settled: return;
    case Press::Toggle: return ChooseCurrent(true);
    case Press::Select:
      // A click with Shift does not count as the first half of a double click.
      if (!IsShiftDown()) clicks_.FirstClick();
      return ChooseCurrent(false);
    case Press::Repeat:
      // The press left a selection of several rows alone in case they were to be dragged. It was a
      // click after all, so only this row stays selected.
      Select(current_);
      if (clicks_.RepeatClick()) return OnItemActivate(*CurrentRow());
      if (IsRenaming()) return EndRename(true);
      // The rename does not open here but later, when ProcessInput finds it due and the row still
      // current and selected.
      return clicks_.AskForRename();
  }
}

bool CListView::TakeRightPress() {
  if (!popupProvider_) return false;
  if (IsRenaming()) {
    EndRename(true);
    return true;
  }
  const int index = RowIndexAt(Pointer.position);
  CListViewItem* const row = GetItem(index);
  row ? Select(index) : DeselectAll();
  CPopupMenu* const menu = popupProvider_(row);
  // The list plays its sound only if no menu follows.
  Activate(menu == nullptr);
  if (menu) menu->Open();
  return true;
}

// The keys still have a row to start from.
void CListView::DeselectAll() {
  // Select(-1) also clears the current row, so it is put back afterwards. The anchor stays at 0.
  const int current = current_;
  Select(-1);
  current_ = current;
}

bool CListView::ExtendsSelection() const { return options_.multiSelect && IsShiftDown(); }

// With `keepOthers`, as under Ctrl, a range is added and a single row is toggled.
void CListView::ChooseCurrent(bool keepOthers) {
  if (ExtendsSelection()) return SelectRange(anchor_, current_, keepOthers);
  // In a list of single selection, Ctrl may deselect the selected row, but on another row it
  // replaces the selection. Toggling there would leave two rows selected.
  const bool toggles = keepOthers && (options_.multiSelect || CurrentRow()->selected);
  Select(current_, toggles ? SelectMode::Toggle : SelectMode::Only);
}

void CListView::ScrollAtEdges() {
  if (FrameTimer.FrameCount() % kEdgeScrollFrames != 0) return;
  const Rect area = RowsArea();
  if (Pointer.position.y < area.y + rowHeight_ / 2) scrollBar_.ScrollTo(FirstVisibleRow() - 1);
  if (Pointer.position.y >= area.Bottom() - rowHeight_ / 2) scrollBar_.ScrollTo(FirstVisibleRow() + 1);
}

bool CListView::UpdateDropTarget() {
  if (options_.dragKind == DragKind::None || options_.dragKind != DraggedKind()) return false;
  if (!ClaimDrop(*this)) return false;
  CListViewItem* const row = GetItem(RowIndexAt(Pointer.position));
  // Selected rows are no targets, since in a drag from this list they are the ones being dragged.
  if (row && !row->selected && CanDropOn(*row)) dropTarget_ = row;
  return dropTarget_ != nullptr;
}

void CListView::BeginDragIfMoved() {
  if (options_.dragKind == DragKind::None || DraggedKind() != DragKind::None) return;
  if (!CurrentRow() || !clicks_.HasMovedEnoughToDrag()) return;
  if (!options_.multiSelect) Select(current_);
  // A press with Ctrl has not toggled its row yet, so the row may be unselected and would be
  // missing from its own drag. Settled then keeps the release from toggling it.
  CurrentRow()->selected = true;
  press_ = Press::Settled;
  // Must come before the items are added, as it discards those of an earlier drag. The items
  // follow in row order, as copies of the user data.
  StartDrag(options_.dragKind, *this);
  for (const auto& row : rows_) {
    if (row->selected) AddDragItem(row->userData);
  }
}

void CListView::TakeKeys() {
  // A held arrow key keeps the other keys and the wheel out even in the frames in which it does
  // not fire. Down wins if both are held, so the shared counter is asked about one key a frame.
  if (IsKeyDown(Key::Down)) {
    if (repeat_.Fires(Key::Down)) Step(1);
  } else if (IsKeyDown(Key::Up)) {
    if (repeat_.Fires(Key::Up)) Step(-1);
  } else if (IsKeyPressed(Key::Space)) {
    ChooseCurrent(IsCtrlDown());
  } else if (IsCtrlDown() && IsKeyPressed(Key::F2)) {
    RenameCurrentIfAllowed();
  } else if (IsEnterPressed()) {
    OnItemActivate(*CurrentRow());
  } else {
    scrollBar_.FollowWheel();
  }
}

void CListView::Step(int direction) {
  if (GetItem(current_ + direction)) {
    current_ += direction;
    // With Ctrl alone the current row moves and the selection stays, ready for Space to toggle a
    // row. With Shift the range grows from the anchor: anchor 2 and a step from 4 to 5 select rows
    // 2 to 5.
    const bool movesOnly = options_.multiSelect && IsCtrlDown() && !IsShiftDown();
    if (!movesOnly) ChooseCurrent(false);
  }
  // Also at either end of the list, where no step is possible, the current row is scrolled back
  // into view.
  EnsureVisible(current_);
}

void CListView::RenameCurrentIfAllowed() {
  // Both callers have made sure that there is a current row.
  if (options_.renamable && CanRename(*CurrentRow())) BeginRename(current_);
}

}  // namespace maravel
