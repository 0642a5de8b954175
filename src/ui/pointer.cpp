/*
 * Turns raw mouse movement into the position of a pointer that the program draws itself. Each
 * update measures how far the desktop's cursor has strayed from the screen centre and puts it
 * back, so that the next update measures from there again. Drawing uses up the claimed shape,
 * which has to be claimed again for every frame.
 */
#include "ui/pointer.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/device/input.h"
#include "foundation/device/main_window.h"

namespace maravel {
namespace {

constexpr int kDragThreshold = 3;  // Pixels in one frame.
constexpr float kFadeRate = 0.7f;

// The desktop's own cursor is kept here, and its distance from here is the movement.
Point ScreenCenter() { return {ScreenWidth / 2, ScreenHeight / 2}; }

}  // namespace

void CPointer::Init() {
  alpha_ = 1;
  claim_.reset();
  Center();
}

void CPointer::Center() {
  position = ScreenCenter();
  SetMousePos(ScreenCenter());
}

void CPointer::Update(bool hold) {
  PollInput();
  movement = GetMousePos() - ScreenCenter();
  SetMousePos(ScreenCenter());
  if (captured_ || hold) return;
  position = {std::clamp(position.x + movement.x, 0, ScreenWidth - 1),
              std::clamp(position.y + movement.y, 0, ScreenHeight - 1)};
}

void CPointer::Draw() {
  alpha_ = Lerp(alpha_, captured_ ? 0.0f : 1.0f, kFadeRate);
  CurrentStyle().cursors[static_cast<int>(claim_.value_or(CursorShape::Normal))].Draw(position, alpha_);
  claim_.reset();
}

void CPointer::Claim(CursorShape shape) {
  if (!claim_) claim_ = shape;
}

bool CPointer::IsDragging() const {
  return std::abs(movement.x) >= kDragThreshold || std::abs(movement.y) >= kDragThreshold;
}

void CPointer::Capture() {
  captured_ = true;
  // Movement already measured in this frame is dropped, so whoever borrows the mouse starts from
  // zero.
  movement = {};
  SetMousePos(ScreenCenter());
}

}  // namespace maravel
