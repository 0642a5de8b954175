/*
 * Spreads scripted mouse and key events over frames. Each action queues its events and then runs
 * frames through the derived rig's RunFrame, so that the program sees a press and its release
 * apart.
 */
#include "support/scripted_user.h"

#include "ui/pointer.h"

namespace maravel {

void ScriptedUser::Frame(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void ScriptedUser::MoveTo(Point position) {
  // The distance is from where the pointer is now, so two moves need a frame between them.
  script::MoveMouse(position - Pointer.position);
  Frame();
}

void ScriptedUser::PressAt(Point position, MouseButton button) {
  script::MoveMouse(position - Pointer.position);
  script::ButtonDown(button);
  Frame();
}

void ScriptedUser::ReleaseAt(Point position, MouseButton button) {
  script::ButtonUp(button);
  MoveTo(position);
}

void ScriptedUser::ClickAt(Point position, MouseButton button) {
  PressAt(position, button);
  ReleaseAt(position, button);
}

void ScriptedUser::Drag(Point from, Point to) {
  PressAt(from);
  MoveTo(to);
  // One more frame at rest on the target before the release.
  Frame();
  ReleaseAt(to);
}

void ScriptedUser::Tap(Key key) { Hold(key, 1); }

void ScriptedUser::Tap(Key modifier, Key key) {
  script::KeyDown(modifier);
  Tap(key);
  // Only queued: the modifier is released in the next frame that anyone runs.
  script::KeyUp(modifier);
}

void ScriptedUser::Hold(Key key, int frames) {
  script::KeyDown(key);
  Frame(frames);
  script::KeyUp(key);
  Frame();
}

void ScriptedUser::Type(std::string_view ascii) {
  script::Type(ascii);
  // One frame for the presses and one for the releases.
  Frame(2);
}

Point ScriptedUser::CenterOf(const CControl& control) {
  return control.GetScreenPos() + Point{control.w / 2, control.h / 2};
}

}  // namespace maravel
