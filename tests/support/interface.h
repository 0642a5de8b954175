// A screen of widgets with nothing behind it: an offscreen device, the stock skin, and frames that run in
// the order of a real screen while a scripted user works the mouse and the keys.
#pragma once

#include <functional>

#include "support/offscreen_device.h"
#include "support/scripted_input.h"
#include "support/scripted_user.h"
#include "ui/control.h"
#include "ui/skin_style.h"

namespace maravel {

// Fills the style from data/Skin/Basic_Azure.
void LoadStockStyle(SkinStyle& style);

class InterfaceRig : public ScriptedUser {
 public:
  static constexpr Color kBackdrop = 0xFF406080;

  explicit InterfaceRig(Point screenSize = {640, 480});
  ~InterfaceRig() override;

  // The picture of one more frame, without the cursor.
  Image Picture();

 private:
  OffscreenDevice device_;

 public:
  SkinStyle style;
  CControl root;  // The parent for what is under test.

  // For what a screen does beside its controls.
  std::function<void()> drawOverlays;  // Over the controls and the modal box.
  std::function<bool()> takeInput;     // Before the controls, unless a box is open. True leaves them out.
  std::function<void()> afterInput;    // In every frame, while finished boxes are still alive.

 private:
  void RunFrame() override;
  void Draw();
  void TakeInput();

  bool cursorShown_ = true;
};

}  // namespace maravel
