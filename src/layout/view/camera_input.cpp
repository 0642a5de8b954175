// The camera's keys, wheel and mouse buttons.

#include <algorithm>
#include <utility>

#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "foundation/draw/view.h"
#include "layout/scene/scene.h"
#include "layout/view/camera.h"
#include "plugin/world.h"
#include "plugintypes/model/surface_plugin.h"
#include "ui/control.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

// Counts in every frame the key is down, where a wheel movement counts once. Held, the speed in
// Zoom runs 5, 10.5, 16.55; let go, it halves each frame.
constexpr int kPageKeyImpulse = 5;
constexpr float kDistancePerZoom = 0.0001f, kAnglePerZoom = 0.00002f;
constexpr float kFieldOfViewNotch = Radians(5);

constexpr float kMovePerPixel = 0.001f;  // Of the distance.
constexpr float kTurnPerPixel = 0.001f;  // Radians.
constexpr float kEdgePanPixels = 20;
// About 88.2 degrees. Straight down, the view would have no level part left for LevelForward to
// normalize.
constexpr float kSteepestPitch = 1.5393804f;

float Boost() { return IsCtrlDown() ? 10.0f : 1.0f; }

Vector3 ViewRight() { return ViewMatrix.Column(0); }
Vector3 LevelForward() { return Normalize(Vector3{GetViewForward().x, 0, GetViewForward().z}); }

// -1 at the first pixel, 1 at the last, 0 between.
float EdgeAt(int position, int size) { return static_cast<float>((position >= size - 1) - (position <= 0)); }

struct ButtonCodes {
  CameraInput pressed, held, clicked;
};

ButtonCodes CodesOf(MouseButton button) {
  using enum CameraInput;
  if (button == MouseButton::Left) return {LeftPressed, LeftHeld, LeftClicked};
  if (button == MouseButton::Middle) return {MiddlePressed, MiddleHeld, MiddleClicked};
  return {RightPressed, RightHeld, RightClicked};
}

}  // namespace

void CCamera::HandleKeys(const CFrame* frame) {
  constexpr int kModeCount = 3;
  if (IsKeyPressed(Key::Home) && IsCtrlDown()) {
    fixViewpoint_ = !fixViewpoint_;
    readoutTimer_ = kReadoutFrames;
  } else if (IsKeyPressed(Key::Home)) {
    // Home goes one mode on, and with Shift two, which among three is one back: World (0) goes to
    // Object (2). kModeCount must match CameraMode.
    SetMode(CameraMode{(static_cast<int>(mode_) + 1 + IsShiftDown()) % kModeCount}, frame);
  }
  if (IsKeyPressed(Key::End)) SetAutoZoom(!autoZoom_);
}

CameraInput CCamera::ProcessInput(DragStyle style, const CFrame* frame) {
  // Zoom comes first, so that its speed also runs out in frames where a button is reported. A
  // button's code takes precedence over Zoomed.
  const bool zoomed = Zoom(style, frame);
  if (style == DragStyle::ZoomOnly) return CameraInput::None;
  for (const MouseButton button : {MouseButton::Left, MouseButton::Middle, MouseButton::Right}) {
    // The first button with something to report ends the loop, and the later ones are not looked
    // at in this frame.
    if (const CameraInput input = ProcessButton(button, style, frame); input != CameraInput::None)
      return input;
  }
  return zoomed ? CameraInput::Zoomed : CameraInput::None;
}

// The zoom gathers speed for as long as it is pushed one way, and then runs out.
bool CCamera::Zoom(DragStyle style, const CFrame* frame) {
  const int wheel = KeyboardFocus ? 0 : GetMouseWheel();
  const int impulse = wheel ? wheel : kPageKeyImpulse * (IsKeyDown(Key::PageUp) - IsKeyDown(Key::PageDown));
  const auto push = static_cast<float>(impulse);
  // A push the other way drops the gathered speed, so that the direction changes at once. Without
  // a push the product is 0, and the zoom coasts on.
  if (push * zoomSpeed_ < 0) zoomSpeed_ = 0;
  zoomSpeed_ = push + zoomSpeed_ * (wheel ? 1.5f : impulse ? 1.1f : 0.5f);
  // A key that is held for half a minute would take it past the largest number.
  ClampFloat(zoomSpeed_, -1 / kAnglePerZoom, 1 / kAnglePerZoom);
  if (impulse) readoutTimer_ = kReadoutFrames;

  if (IsShiftDown()) {
    ZoomFieldOfView(impulse);
  } else if (style != DragStyle::ZoomOnly && !IsEyeFixed(frame)) {
    // The step is a share of the distance, so near and far zoom alike. At top speed the share
    // exceeds 1 and `dist` turns negative, which the clamp below brings back to the nearest
    // distance.
    dist -= dist * zoomSpeed_ * kDistancePerZoom * Boost();
    // The limits hold for `dist` times CameraZoomRatio: with a ratio of 2, a maximum of 1000 stops
    // `dist` at 500.
    ClampFloat(dist, minDistance_ / CameraZoomRatio, maxDistance_ / CameraZoomRatio);
  }
  return impulse != 0;
}

void CCamera::ZoomFieldOfView(int impulse) {
  if (IsCtrlDown()) {
    const auto notches = static_cast<float>((impulse < 0) - (impulse > 0));
    // Rounds to a multiple of 5 degrees before stepping: 47 becomes 45, and a push inward makes it
    // 40. From 5 such a push gives 0, which the clamp raises to 0.1.
    fieldOfView = (std::round(fieldOfView / kFieldOfViewNotch) + notches) * kFieldOfViewNotch;
  } else {
    fieldOfView -= std::sqrt(fieldOfView) * zoomSpeed_ * kAnglePerZoom;
  }
  ClampFloat(fieldOfView, kMinFieldOfView, kMaxFieldOfView);
}

// A press arms the button, movement turns that into dragging, and the release makes it idle again.
// Under TurnOnly the left and middle buttons never leave Idle, so their release is a click however
// far the pointer went.
CameraInput CCamera::ProcessButton(MouseButton button, DragStyle style, const CFrame* frame) {
  Button& state = buttons_[static_cast<std::size_t>(button)];
  const ButtonCodes codes = CodesOf(button);
  const bool turns = button == MouseButton::Right;
  const bool onlyReported = !turns && style == DragStyle::TurnOnly;
  const auto busyButtons = [this] {
    return std::ssize(buttons_) - std::ranges::count(buttons_, Button::Idle);
  };

  if (IsButtonPressed(button)) {
    if (!turns && Pointer.IsCaptured()) return CameraInput::None;
    if (onlyReported) return codes.pressed;
    state = Button::Armed;
    // Panning at the edges reads the pointer's position, so there the pointer must stay free to
    // reach them.
    if (button != MouseButton::Left || style != DragStyle::EdgePan) Pointer.Capture();
    KeyboardFocus = nullptr;
    return codes.pressed;
  }

  // A button that went down on something else is none of the camera's business.
  if (state == Button::Idle && !onlyReported) return CameraInput::None;

  if (IsButtonDown(button)) {
    // The left and middle buttons give way to another that is busy. While the right one turns the
    // camera under TurnOnly, an idle left one finds 1 > 0 and lets the loop go on to the right
    // one.
    if (!turns && busyButtons() > (state != Button::Idle)) return CameraInput::None;
    if (state == Button::Armed && Pointer.IsDragging()) state = Button::Dragging;
    if (state == Button::Dragging) Drag(button, style, frame);
    return codes.held;
  }

  const Button last = std::exchange(state, Button::Idle);
  // This button is already idle and no longer counted, so the pointer is let go with the last busy
  // one.
  if (last != Button::Idle && busyButtons() == 0) Pointer.Release();
  return IsButtonReleased(button) && last != Button::Dragging ? codes.clicked : CameraInput::None;
}

void CCamera::Drag(MouseButton button, DragStyle style, const CFrame* frame) {
  if (button == MouseButton::Right) {
    if (!IsEyeFixed(frame)) Turn();
    return;
  }
  if (button == MouseButton::Left && style == DragStyle::EdgePan) {
    // Needs no movement: a pointer resting at the edge pans on in every frame.
    PanAtScreenEdge();
  } else if (Pointer.movement != Point{}) {
    UpdateMove(style, frame);
  }
  if (clampFocus_ && CurrentScene && CurrentScene->SurfacePlugin())
    CurrentScene->SurfacePlugin()->Contains(focus);
}

void CCamera::Turn() {
  // std::fmod keeps the sign, so `head` stays within one turn either side of 0.
  head = std::fmod(head - static_cast<float>(Pointer.movement.x) * kTurnPerPixel, kTwoPi);
  pitch += static_cast<float>(Pointer.movement.y) * kTurnPerPixel;
  ClampFloat(pitch, -kSteepestPitch, kSteepestPitch);
}

void CCamera::PanAtScreenEdge() {
  const Vector3 way = ViewRight() * EdgeAt(Pointer.position.x, ScreenWidth) -
                      LevelForward() * EdgeAt(Pointer.position.y, ScreenHeight);
  // At a distance of 100 this is 2 metres a frame, or 20 with Ctrl.
  focus += way * (kEdgePanPixels * dist * kMovePerPixel * Boost());
}

void CCamera::UpdateMove(DragStyle style, const CFrame* frame) {
  const auto dx = static_cast<float>(Pointer.movement.x), dy = static_cast<float>(Pointer.movement.y);
  Vector3 way;
  if (style == DragStyle::ViewPlane) {
    // The focus goes against the pointer, so the picture follows the hand. Over the ground it goes
    // with the pointer instead.
    way = IsShiftDown() ? GetViewForward() * dy : ViewMatrix.Column(1) * dy - ViewRight() * dx;
  } else {
    way = IsShiftDown() ? -kAxisY * dy : ViewRight() * dx - LevelForward() * dy;
  }

  // The focus of a subject is not ours to move.
  (HasSubject(frame) ? eye_ : focus) += way * (dist * kMovePerPixel * Boost());
  // Otherwise the approach to the target focus would go on and pull against the drag.
  approach_ = 0;
  if (HasSubject(frame) && !fixViewpoint_) UpdateAngles(frame);
}

}  // namespace maravel
