// What the mouse and the keys do to a plugin tree.
#include <utility>

#include "ui/plugin_tree.h"
#include "ui/pointer.h"

namespace maravel {

bool CPluginTree::ProcessInput() {
  // Holds for one pass only: TakeLeftHold sets it again while a drag is over a folder, so the
  // highlight goes when the pointer leaves.
  dropTarget_ = nullptr;
  if (TakeMouse()) return true;

  // The rename that a click on the selected label asked for starts here, later, and only if that
  // label is still the selected one. During a rename TakeKeys is not reached, so Delete edits the
  // text and does not remove the node.
  if (clicks_.TakeDueRename() && HasFocus() && pressed_ == selected_) {
    BeginRename(*selected_);
  } else if (IsRenaming()) {
    TakeRenameInput();
  } else if (HasFocus() && TakeKeys()) {
    return true;
  }
  return CControl::ProcessInput();
}

void CPluginTree::TakeRenameInput() {
  // Only presses that TakeMouse did not take get this far, such as one beside the labels. They
  // commit the name, as finishing the edit does; any other end drops it.
  const EditResult result = IsButtonPressed(MouseButton::Left) ? EditResult::Finished : renameEdit_.Update();
  if (result != EditResult::Editing) EndRename(result == EditResult::Finished);
}

CPluginTree::Hit CPluginTree::HitUnderPointer() {
  const std::vector<Row> rows = LayOut();
  const Point pointer = Pointer.position;
  // With the scroll bar at 3, a pointer 40 pixels below the top is on row 5. The division rounds
  // towards zero, so a pointer just above the tree also gives the first row, but the rectangles
  // below do not contain it.
  const int index = scrollBar_.Position() + (pointer.y - GetScreenPos().y) / kCellSize;
  if (!IsInView(rows, index)) return {};

  CPluginTreeNode& node = *rows[index].node;
  const Point origin = RowOrigin(rows, index);
  if (LabelRect(node, origin).Contains(pointer)) return {.label = &node};
  if (ExpandBoxRect(node, origin).Contains(pointer)) return {.expandBox = node.AsFolder()};
  return {};
}

bool CPluginTree::TakeMouse() {
  const Hit hit = HitUnderPointer();
  switch (MouseButtonState(MouseButton::Left)) {
    case PressState::Pressed: return TakeLeftPress(hit);
    case PressState::Held: return TakeLeftHold(hit);
    case PressState::Released: return TakeLeftRelease(hit);
    case PressState::Up: break;
  }
  // With the button up no press is left over, even if its release was never seen here.
  press_ = Press::None;
  return hit.label && IsButtonPressed(MouseButton::Right) && TakeRightPress(*hit.label);
}

bool CPluginTree::TakeLeftPress(Hit hit) {
  press_ = Press::None;
  if (hit.label) {
    // Must be worked out before SelectNode, which changes the selection and ends the rename.
    const bool wasSelected = HasFocus() && hit.label == selected_ && !IsRenaming();
    press_ = wasSelected ? Press::SelectedLabel : Press::Label;
    pressed_ = hit.label;
    SelectNode(*hit.label);
  } else if (hit.expandBox) {
    press_ = Press::ExpandBox;
    pressed_ = hit.expandBox;
    // A label's press ends the rename through SelectNode; a box selects nothing, so it does so
    // itself.
    EndRename(true);
  } else {
    return false;
  }
  clicks_.Press();
  Activate(true);
  return true;
}

bool CPluginTree::TakeLeftHold(Hit hit) {
  const bool onLabel = press_ == Press::Label || press_ == Press::SelectedLabel;
  // The root cannot be dragged, nor can a plugin whose choice failed, since the selection has then
  // gone back to another node.
  if (onLabel && pressed_ == selected_ && pressed_->Parent() && clicks_.HasMovedEnoughToDrag()) {
    // The drag starts once, and its release no longer counts as a click.
    press_ = Press::None;
    StartDrag(DragKind::TreeNode, *this);
    AddDragItem(pressed_);
  }
  dropTarget_ = ClaimDropFolder(hit.label);
  return dropTarget_ || press_ == Press::ExpandBox;
}

bool CPluginTree::TakeLeftRelease(Hit hit) {
  const Press press = std::exchange(press_, Press::None);
  // Asked before the clicks, so that letting go of a dragged node only drops it.
  if (CPluginTreeDir* const folder = ClaimDropFolder(hit.label)) {
    folder->DropOn();
    return true;
  }
  // The button must come up on the box where it went down; moving away first cancels.
  if (press == Press::ExpandBox && hit.expandBox == pressed_) Toggle(*hit.expandBox);
  if (hit.label != pressed_) return false;
  if (press == Press::Label) clicks_.FirstClick();
  // The label was selected before the press: a quick second click opens it, a lone one asks for a
  // rename, which ProcessInput begins when due.
  if (press == Press::SelectedLabel) clicks_.RepeatClick() ? DoubleClick(*hit.label) : clicks_.AskForRename();
  return false;
}

// A drop on a plugin goes into the plugin's folder.
CPluginTreeDir* CPluginTree::ClaimDropFolder(CPluginTreeNode* label) {
  if (!label || DraggedKind() != DragKind::TreeNode) return nullptr;
  CPluginTreeDir* const folder = label->AsFolder() ? label->AsFolder() : label->Parent();
  // The selected node is the one being dragged, so a folder does not offer itself as a target. The
  // drop is claimed last, once the folder is known to be acceptable.
  return folder != selected_ && ClaimDrop(*this) ? folder : nullptr;
}

bool CPluginTree::TakeRightPress(CPluginTreeNode& node) {
  CPopupMenu* menu = nullptr;
  if (CPluginTreeDir* const folder = node.AsFolder()) {
    // For the root the second folder is null, so it can only get new folders.
    menu = &FolderMenu(*folder, folder->Parent() ? folder : nullptr, [folder] { folder->Rename(); });
  } else if (owner_) {
    menu = owner_->GetPopup(node.AsFile()->Plugin());
  }
  // Nothing has changed yet: without a menu the press neither selects the node nor is taken.
  if (!menu) return false;
  SelectNode(node);
  Activate(false);
  if (!node.IsLeftOut()) menu->Open();  // A plugin that has just failed to load offers nothing.
  return true;
}

void CPluginTree::DoubleClick(CPluginTreeNode& node) {
  if (node.AsFolder()) return Toggle(*node.AsFolder());
  if (owner_) owner_->OnFileActivate(node.AsFile()->Plugin());
  PlaySkinSound(SkinSound::MouseUp);
}

void CPluginTree::Toggle(CPluginTreeDir& folder) {
  folder.expanded = !folder.expanded;
  PlaySkinSound(SkinSound::MouseUp);
  const bool hidesSelection = !folder.expanded && selected_ != &folder && selected_->IsWithin(folder);
  // The selection moves up to the closed folder, so that it does not stay on a row that is gone.
  if (hidesSelection) SelectNode(folder);
}

bool CPluginTree::TakeKeys() {
  for (const Key arrow : {Key::Up, Key::Down, Key::Left, Key::Right}) {
    if (!IsKeyDown(arrow)) continue;
    if (repeat_.Fires(arrow)) TakeArrow(arrow);
    // Taken even between repeats, so a held arrow keeps the other keys and the wheel from acting.
    // Of two held arrows the first in the list wins.
    return true;
  }
  if (IsCtrlDown() && IsKeyPressed(Key::F2)) {
    BeginRename(*selected_);
  } else if (IsKeyPressed(Key::Delete)) {
    // The node is asked first, and goes only if it agrees.
    if (selected_->Delete()) selected_->Remove();
  } else if (IsKeyPressed(Key::Backspace)) {
    SelectParent();
  } else {
    return scrollBar_.FollowWheel();
  }
  return true;
}

void CPluginTree::TakeArrow(Key arrow) {
  CPluginTreeDir* const folder = selected_->AsFolder();
  const bool isOpenFolder = folder && folder->expanded;
  // Left closes an open folder, and from anything else goes to the parent. Right opens a closed
  // folder, and otherwise steps down like Down.
  if (arrow == Key::Left) return isOpenFolder ? Toggle(*folder) : SelectParent();
  if (arrow == Key::Right && folder && !isOpenFolder) return Toggle(*folder);
  Step(arrow == Key::Up ? -1 : 1);
}

void CPluginTree::SelectParent() {
  if (selected_->Parent()) selected_->Parent()->Select();
}

void CPluginTree::Step(int direction) {
  EnsureSelectedVisible();  // It may have been dropped into a collapsed folder.
  const std::vector<Row> rows = Rows();
  const int index = IndexOf(rows, selected_) + direction;
  // At either end the selection stays; it does not wrap round.
  if (index >= 0 && index < static_cast<int>(rows.size())) rows[index].node->Select();
}

}  // namespace maravel
