/*
 * Builds a window with two lists, one above the other, and divides its height between them again
 * at each resize.
 */
#include "shell/switch_panel.h"

#include "foundation/data/language.h"
#include "foundation/device/device.h"

namespace maravel {

void SwitchPanel::Create(Point at, CControl* parent, bool withCloseBox) {
  window.Create(at.x, at.y, 256, 160, LanguageTexts.AppearanceSetting, parent, withCloseBox);
  switches.Create(8, 20, 240, 128, &window, {LanguageTexts.Switch, LanguageTexts.SetValue});
  options.Create(8, 20, 240, 128, &window, {LanguageTexts.Option});

  // The window keeps this function and with it the pointer to the panel, which must therefore stay
  // in place after Create.
  const auto layOut = [this](int width, int height) {
    // At a height of 160 each list gets 60 and the lower one starts at 88. An odd pixel goes to
    // the lower list.
    const int room = height - 40, upper = room / 2;
    switches.SetSize(width - 16, upper);
    options.SetSize(width - 16, room - upper);
    options.y = upper + 28;
  };
  window.SetSizeLimits(128, 128, ScreenWidth, ScreenHeight, layOut);
  layOut(window.w, window.h);
}

void SwitchPanel::Clear() {
  switches.Clear();
  options.Clear();
}

}  // namespace maravel
