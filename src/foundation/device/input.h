// Keys, mouse and joysticks as they stand for this frame. Events gather between frames and PollInput makes
// them current, so every reader in a frame sees the same, and a tap between two frames is not lost.
#pragma once

#include <optional>

#include "platform/window/events.h"

namespace maravel {

// Twice "down in this frame" plus "down in the frame before".
enum class PressState { Up = 0, Released = 1, Pressed = 2, Held = 3 };

constexpr bool IsDown(PressState state) { return state >= PressState::Pressed; }

// Two keys taken as one, such as both Enter keys.
constexpr PressState operator|(PressState a, PressState b) {
  return static_cast<PressState>(static_cast<int>(a) | static_cast<int>(b));
}

bool InitDirectInput();
void FreeInput();

// Once a frame, after PumpMessages. Neither needs a window.
void PollInput();
void ClearInput();

PressState KeyState(Key key);
inline bool IsKeyDown(Key key) { return IsDown(KeyState(key)); }
inline bool IsKeyPressed(Key key) { return KeyState(key) == PressState::Pressed; }
inline bool IsCtrlDown() { return IsKeyDown(Key::LeftCtrl) || IsKeyDown(Key::RightCtrl); }
inline bool IsShiftDown() { return IsKeyDown(Key::LeftShift) || IsKeyDown(Key::RightShift); }
inline bool IsAltDown() { return IsKeyDown(Key::LeftAlt) || IsKeyDown(Key::RightAlt); }
inline bool IsModifierDown() { return IsShiftDown() || IsCtrlDown() || IsAltDown(); }
inline bool IsEnterPressed() {
  return (KeyState(Key::Enter) | KeyState(Key::NumpadEnter)) == PressState::Pressed;
}

// The lowest key that was pressed in this frame, else the lowest that is held.
std::optional<Key> FindPressedKey();
void ClearKeyStates();

PressState MouseButtonState(MouseButton button);
inline bool IsButtonDown(MouseButton button) { return IsDown(MouseButtonState(button)); }
inline bool IsButtonPressed(MouseButton button) { return MouseButtonState(button) == PressState::Pressed; }
inline bool IsButtonReleased(MouseButton button) { return MouseButtonState(button) == PressState::Released; }

// Where SetMousePos last put the hidden cursor, plus the movement from then to the last poll.
Point GetMousePos();
inline int GetMouseX() { return GetMousePos().x; }
inline int GetMouseY() { return GetMousePos().y; }
bool IsMouseInClient();

// Shows in GetMousePos after the next poll.
void SetMousePos(Point position);

// kWheelNotch a notch, positive away from the user.
int GetMouseWheel();

enum class JoystickEntry { Up, Down, Left, Right, ZLow, ZHigh, FirstButton };  // Eight buttons follow.

void SetJoystickEnabled(bool enabled);
PressState JoystickState(int joystick, JoystickEntry entry);

// For the message pump.
void HandleInput(const KeyEvent& event);
void HandleInput(const ButtonEvent& event);
void HandleInput(const MotionEvent& event);
void HandleInput(const WheelEvent& event);

// The window will not hear of the release of what is down now.
void ReleaseAllInput();

}  // namespace maravel
