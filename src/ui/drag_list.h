// The drag in progress: what is being dragged, and who draws it. Lists and the plugin tree start drags
// and take drops through it.
#pragma once

#include <any>
#include <vector>

namespace maravel {

class CControl;

// A control accepts only drops of the kind that it starts.
enum class DragKind { None, TreeNode, Consist, Car, Scene };

class CDragSource {
 public:
  virtual void DrawDragImages() = 0;

  bool IsDragging() const;

 protected:
  ~CDragSource() { CancelDrag(); }
  // Leaves another source's drag alone.
  void CancelDrag();
};

// Discards any previous drag.
void StartDrag(DragKind kind, CDragSource& source);
int AddDragItem(std::any value);

// The run loop calls this after each frame in which the left button is not down.
void FreeDragList();
// Once a frame, over the screen's controls.
void DrawDragList();

DragKind DraggedKind();  // None without a drag.
const std::vector<std::any>& DragItems();

// A copy, because handling a drop often ends the drag.
template <class T>
std::vector<T> DragItemsAs() {
  std::vector<T> items;
  for (const std::any& item : DragItems()) items.push_back(std::any_cast<T>(item));
  return items;
}

// Of the controls under the pointer the topmost gets the drop, unless another has the focus.
bool ClaimDrop(CControl& control);

}  // namespace maravel
