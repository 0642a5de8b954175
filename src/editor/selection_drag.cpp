/*
 * Turns the camera's reading of the mouse into selection queries, one call of Follow per frame. A
 * press starts the gesture, enough movement makes it a box, and the first input that is neither
 * press nor hold ends it with Commit. The caller's query does the marking, so this class holds
 * only the state and two pointer positions.
 */
#include "editor/selection_drag.h"

#include <utility>

#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/draw/immediate.h"
#include "layout/view/helpers_3d.h"
#include "shell/scene_mode.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

constexpr float kSmallestBox = 3;  // Pixels from corner to corner. Anything less is a click.
constexpr Color kBoxColor = 0xFFFF0000;

}  // namespace

SelectionDrag::Result SelectionDrag::Follow(CameraInput input, const Query& query) {
  if (input == CameraInput::LeftPressed) {
    state_ = State::Pressed;
    pressPos_ = PointerPosition();
    return Result::Busy;
  }
  if (input == CameraInput::LeftHeld) {
    dragPos_ = PointerPosition();
    // From (10, 10), a move to (12, 12) is 2.8 pixels and still a click, while (13, 10) reaches 3
    // and starts a box. Shrinking the box afterwards does not turn it back into a click.
    if (state_ == State::Pressed && Length(dragPos_ - pressPos_) >= kSmallestBox) state_ = State::Boxing;
    if (state_ == State::Boxing) query(PickKind::Box, pressPos_, dragPos_);
    return Result::Busy;
  }

  // After Cancel with the button still down, the holds query nothing and the release counts as
  // plain hovering, without a Commit.
  const State ended = std::exchange(state_, State::Idle);
  if (ended != State::Boxing)
    query(PickKind::Point, ended == State::Idle ? PointerPosition() : pressPos_, {});
  if (ended != State::Idle) query(PickKind::Commit, {}, {});
  return ended == State::Pressed ? Result::Clicked : Result::Idle;
}

void SelectionDrag::DrawBox() const {
  if (state_ != State::Boxing) return;
  BeginOverlayLines();
  // The drag may run in any direction, so the corners are sorted first.
  DrawRect2D(ToInt(std::min(pressPos_.x, dragPos_.x)), ToInt(std::min(pressPos_.y, dragPos_.y)),
             ToInt(std::max(pressPos_.x, dragPos_.x)), ToInt(std::max(pressPos_.y, dragPos_.y)), kBoxColor);
}

void DrawCannotEditNotice() {
  BeginOverlayLines();
  DrawBlinkingText(LanguageTexts.CannotEditInNetMode, {ScreenWidth / 2, ScreenHeight / 3});
}

}  // namespace maravel
