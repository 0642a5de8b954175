// The mouse pointer. The program moves and draws it itself, so that a camera can borrow the mouse's
// movement while the pointer stays where it was.
#pragma once

#include <optional>

#include "ui/skin_style.h"

namespace maravel {

class CPointer {
 public:
  void Init();
  void Center();

  // Polls all input for the frame. With `hold` the pointer stays, and only the movement is reported.
  void Update(bool hold);
  // Shows the shape that was claimed since the last call.
  void Draw();

  // The first claim of a frame wins.
  void Claim(CursorShape shape);

  bool IsDragging() const;

  // A captured pointer stays and fades out.
  void Capture();
  void Release() { captured_ = false; }
  bool IsCaptured() const { return captured_; }

  Point position;
  Point movement;  // Of the mouse in this frame.

 private:
  bool captured_ = false;
  float alpha_ = 1;
  std::optional<CursorShape> claim_;
};

inline CPointer Pointer;

// For picking.
inline Vector2 PointerPosition() {
  return {static_cast<float>(Pointer.position.x), static_cast<float>(Pointer.position.y)};
}

}  // namespace maravel
