#include "ui/drag_list.h"

#include "ui/control.h"

namespace maravel {
namespace {

DragKind dragKind = DragKind::None;
CDragSource* dragSource = nullptr;
std::vector<std::any> dragItems;

}  // namespace

bool CDragSource::IsDragging() const { return dragSource == this; }

void CDragSource::CancelDrag() {
  if (IsDragging()) FreeDragList();
}

void StartDrag(DragKind kind, CDragSource& source) {
  dragKind = kind;
  dragSource = &source;
  dragItems.clear();
}

int AddDragItem(std::any value) {
  dragItems.push_back(std::move(value));
  return static_cast<int>(dragItems.size());
}

void FreeDragList() {
  dragKind = DragKind::None;
  dragSource = nullptr;
  dragItems.clear();
}

void DrawDragList() {
  if (dragSource) dragSource->DrawDragImages();
}

DragKind DraggedKind() { return dragKind; }

const std::vector<std::any>& DragItems() { return dragItems; }

bool ClaimDrop(CControl& control) {
  if (!DropClaim || control.HasFocus()) DropClaim = &control;
  return DropClaim == &control;
}

}  // namespace maravel
