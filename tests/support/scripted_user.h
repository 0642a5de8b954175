// What a user does with the mouse and the keys, spread over the frames of whichever rig derives from this.
#pragma once

#include <string_view>

#include "support/scripted_input.h"
#include "ui/control.h"

namespace maravel {

class ScriptedUser {
 public:
  virtual ~ScriptedUser() = default;

  // Draws, and then takes the input scripted so far: its effect shows in the next frame's picture.
  void Frame(int count = 1);

  // Each runs its own frames. After a click or a tap, the last frame was that of the release.
  void MoveTo(Point position);
  void PressAt(Point position, MouseButton button = MouseButton::Left);
  void ReleaseAt(Point position, MouseButton button = MouseButton::Left);
  void ClickAt(Point position, MouseButton button = MouseButton::Left);
  void Click(const CControl& control) { ClickAt(CenterOf(control)); }
  void Drag(Point from, Point to);
  void Tap(Key key);
  void Tap(Key modifier, Key key);
  void Hold(Key key, int frames);
  void Type(std::string_view ascii);

  static Point CenterOf(const CControl& control);

 private:
  virtual void RunFrame() = 0;
};

}  // namespace maravel
