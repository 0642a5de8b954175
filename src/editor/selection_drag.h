// The gesture by which the editing modes select: what lies under the pointer is marked, a click takes it,
// and a drag takes everything inside a box.
#pragma once

#include <functional>

#include "layout/view/camera.h"
#include "plugin/objects/pick_query.h"

namespace maravel {

class SelectionDrag {
 public:
  // Is asked Point, Box and Commit. After Point it must mark what it has found.
  using Query = std::function<void(PickKind kind, Vector2 corner, Vector2 opposite)>;
  enum class Result { Busy, Idle, Clicked };

  // Once a frame, with what the camera has made of the mouse in DragStyle::EdgePan.
  Result Follow(CameraInput input, const Query& query);
  void Cancel() { state_ = State::Idle; }
  void DrawBox() const;

 private:
  enum class State { Idle, Pressed, Boxing };

  State state_ = State::Idle;
  Vector2 pressPos_{}, dragPos_{};
};

// What the editing modes show in a network session, where they do nothing.
void DrawCannotEditNotice();

}  // namespace maravel
