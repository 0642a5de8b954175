// Aids for looking into a scene while developing: a camera that flies free with W, A, S and D, and
// read-outs of the frame rate and the input. Call them once a frame.
#pragma once

namespace maravel {

// `speed` is in metres a frame. The arrow keys turn the one, the mouse the other.
void DebugFlyKeyboard(float speed);
void DebugFlyMouse(float speed);

void DrawFpsText(int x, int y);
void DrawCameraText(int x, int y);
void DrawKeyText(int x, int y);
void DrawMouseText(int x, int y);
void DrawJoystickText(int x, int y);

}  // namespace maravel
