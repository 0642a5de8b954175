// A scene mode with a build point that the mouse drags over the ground: the base of the modes that lay track
// and place structures and stations. Esc is left to the derived mode's HandleInput.
#pragma once

#include "shell/scene_mode.h"

namespace maravel {

class CBuildMode : public CSceneMode {
 public:
  Vector3 BuildPoint() const { return buildPoint_; }
  bool IsDragging() const { return dragging_; }

 protected:
  // The current scene's point that follows the mouse, and that point snapped as the coordinate option asks.
  static Vector3& GetCursorPoint();
  static Vector3 GetSnappedPoint();

  // For DrawStatus. With or without the grid, it leaves lighting and the depth test off.
  void DrawGridAtPoint() const;

  bool dragging_ = false;  // The derived mode sets it; entering the mode clears it.
  Vector3 buildPoint_;     // Where the next thing is built.

 private:
  bool HidesFocusMarker() const final { return true; }
  bool LocksPointer() const final { return dragging_; }
  void Enter() final;
  void ProcessInput() final;
  void DrawHints() final;

  void DragPoint();
};

}  // namespace maravel
