// A user at the keyboard and the mouse. Each call queues what the desktop would send; the program sees it
// after its next PumpMessages and PollInput. No window is needed.
#pragma once

#include <string_view>

#include "foundation/device/input.h"

namespace maravel::script {

void KeyDown(Key key);
void KeyUp(Key key);
// Down and up between two frames: pressed in the next frame, released in the one after.
void Tap(Key key);
void Tap(Key modifier, Key key);

// The mouse only ever reports movement: to reach a place, move by its distance from the pointer.
void MoveMouse(Point by);
void ButtonDown(MouseButton button = MouseButton::Left);
void ButtonUp(MouseButton button = MouseButton::Left);
void Click(MouseButton button = MouseButton::Left);
void TurnWheel(int notches);

// ASCII. Letters, digits and the space also tap their keys.
void Type(std::string_view text);

// The input method, in CP932. No key goes with either.
void Compose(std::string_view text, int selectionStart = 0, int selectionLength = 0);
void Commit(std::string_view text);

void SetFocus(bool focused);
void CloseWindow();

// PumpMessages and PollInput, for tests that have no frame loop. False after CloseWindow.
bool Deliver();

}  // namespace maravel::script
