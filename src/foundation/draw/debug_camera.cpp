/*
 * Moves the view from held keys and mouse travel, and prints the frame rate, camera and input
 * state as debug text. Both fly functions turn the view first and then share Fly for W, A, S and
 * D, which scales the step by the measured frame rate. Key and button states are printed as the
 * numbers of their enumerators.
 */
#include "foundation/draw/debug_camera.h"

#include "foundation/device/frame_timer.h"
#include "foundation/device/input.h"
#include "foundation/device/main_window.h"
#include "foundation/draw/debug_text.h"
#include "foundation/draw/view.h"

namespace maravel {
namespace {

constexpr float kNominalRate = 30;

// The negative key wins when both are held.
float KeyAxis(Key negative, Key positive) { return IsKeyDown(negative) ? -1 : IsKeyDown(positive) ? 1 : 0; }

void Fly(float speed) {
  const float rate = FrameTimer.FramesPerSecond();
  // Normalized so that a diagonal is no faster than a straight line.
  const Vector3 heading = Normalize({KeyAxis(Key::A, Key::D), 0, KeyAxis(Key::S, Key::W)});
  // At 60 frames a second a speed of 2 moves 1 a frame. Under one frame a second the camera stays
  // put instead of leaping.
  if (rate >= 1) ViewTranslate(heading * (speed * kNominalRate / rate));
}

int StateOf(Key key) { return static_cast<int>(KeyState(key)); }
int StateOf(MouseButton button) { return static_cast<int>(MouseButtonState(button)); }
int StateOf(JoystickEntry entry) { return static_cast<int>(JoystickState(0, entry)); }

}  // namespace

void DebugFlyKeyboard(float speed) {
  const float turn = speed * 3 / FrameTimer.FramesPerSecond();
  if (IsKeyDown(Key::Up)) ViewRotateX(-turn);
  if (IsKeyDown(Key::Down)) ViewRotateX(turn);
  if (IsKeyDown(Key::Left)) ViewRotateY(-turn);
  if (IsKeyDown(Key::Right)) ViewRotateY(turn);
  Fly(speed);
}

void DebugFlyMouse(float speed) {
  static Point previous{ClientWidth / 2, ClientHeight / 2};
  Point mouse = GetMousePos();
  ViewRotateWorldUp(static_cast<float>(previous.x - mouse.x) / static_cast<float>(ClientWidth) * kPi / 3);
  ViewRotateX(static_cast<float>(mouse.y - previous.y) / static_cast<float>(ClientHeight) * kPi / 2);
  // Once the pointer leaves the middle half it goes back to the centre column, so that the
  // window's edge does not stop a turn. In a window 800 wide that happens below 200 and above 600.
  if (mouse.x < ClientWidth / 4 || mouse.x > ClientWidth * 3 / 4) {
    mouse.x = ClientWidth / 2;
    SetMousePos(mouse);
  }
  // Taken after the pointer was put back, or the jump would count as a turn.
  previous = mouse;
  Fly(speed);
}

void DrawFpsText(int x, int y) { PrintDebugText(x, y, kWhite, "%.1f", FrameTimer.FramesPerSecond()); }

void DrawCameraText(int x, int y) {
  const Vector3 eye = GetViewEye(), forward = GetViewForward();
  PrintDebugText(x, y, kWhite, "%.1f (%.1f, %.1f, %.1f)->(%.1f, %.1f, %.1f)", FrameTimer.FramesPerSecond(),
                 eye.x, eye.y, eye.z, forward.x, forward.y, forward.z);
}

void DrawKeyText(int x, int y) {
  PrintDebugText(x, y, kWhite, "Up = %d Down = %d Left = %d Right = %d Z = %d X = %d C = %d",
                 StateOf(Key::Up), StateOf(Key::Down), StateOf(Key::Left), StateOf(Key::Right),
                 StateOf(Key::Z), StateOf(Key::X), StateOf(Key::C));
}

void DrawMouseText(int x, int y) {
  PrintDebugText(x, y, kWhite, "X = %d Y = %d Left = %d Right = %d Middle = %d Wheel = %d", GetMouseX(),
                 GetMouseY(), StateOf(MouseButton::Left), StateOf(MouseButton::Right),
                 StateOf(MouseButton::Middle), GetMouseWheel());
}

void DrawJoystickText(int x, int y) {
  using enum JoystickEntry;
  constexpr int kButtons = 8;
  std::string text = Format("Up = %d Down = %d Left = %d Right = %d\n", StateOf(Up), StateOf(Down),
                            StateOf(Left), StateOf(Right));
  for (int i = 0; i < kButtons; ++i) {
    // Counts on the button enumerators following FirstButton without gaps.
    text += Format("B%d = %d ", i, StateOf(static_cast<JoystickEntry>(static_cast<int>(FirstButton) + i)));
  }
  DrawDebugText(x, y, kWhite, text + "\n");
}

}  // namespace maravel
