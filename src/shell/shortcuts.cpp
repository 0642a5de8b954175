/*
 * Polls the keys and the mouse and lets at most one group of shortcuts act in each call.
 * HandleShortcutKeys tries the groups in order and stops at the first that returns true, so
 * holding the map key keeps the Ctrl, speed and display keys from acting. MapGrip lasts from one
 * call to the next while the map is dragged.
 */
#include "shell/shortcuts.h"

#include <algorithm>
#include <optional>

#include "foundation/core/settings.h"
#include "foundation/device/input.h"
#include "layout/frame_state.h"
#include "layout/layout.h"
#include "layout/simulation_settings.h"
#include "shell/undo_ring.h"
#include "ui/control.h"
#include "ui/map_overlay.h"
#include "ui/pointer.h"
#include "ui/text_edit.h"

namespace maravel {
namespace {

void Toggle(bool& setting) { setting = !setting; }

struct CtrlShortcut {
  Key key;
  void (*run)();
};
constexpr CtrlShortcut kCtrlShortcuts[] = {
    {Key::S, [] { Toggle(CurrentSettings.shadow); }},
    {Key::D, [] { Toggle(CurrentSettings.stereoscopy); }},
    {Key::M, [] { Toggle(CurrentSettings.showMap); }},
    {Key::N, [] { Toggle(MapOverlayState.rotate); }},
    {Key::Z, Undo},
    {Key::Y, Redo},
    {Key::Up, [] { CurrentLayout->NextScene(true); }},
    {Key::Down, [] { CurrentLayout->NextScene(false); }},
};

struct SpeedKeys {
  Key withCtrl, alone;
};
constexpr SpeedKeys kSpeedKeys[] = {{Key::Digit0, Key::Numpad0},
                                    {Key::Digit1, Key::Numpad1},
                                    {Key::Digit2, Key::Numpad2},
                                    {Key::Digit3, Key::Numpad3},
                                    {Key::Digit4, Key::Numpad4}};

std::optional<Point> MapGrip;  // While the map is dragged: from the pointer to the pan.

void ZoomMap() {
  constexpr int kKeyAmount = 50;
  const int wheel = KeyboardFocus ? 0 : GetMouseWheel();
  const int amount = wheel != 0 ? wheel : kKeyAmount * (IsKeyDown(Key::PageUp) - IsKeyDown(Key::PageDown));
  float& scale = MapOverlayState.scale;
  // A wheel value of 120 scales by 1.024, or by 1.24 with Ctrl; a held page key scales by 1.01 or
  // 1.1 at each call.
  scale = std::clamp(scale * (1 + amount * 0.0002f * (IsCtrlDown() ? 10 : 1)), 0.05f, 10.0f);
}

// While the slash key is held, the mouse and the zoom keys work the map in the place of the camera.
bool NavigateMap() {
  const bool navigating = CurrentSettings.showMap && !TextEditingFlag && IsKeyDown(Key::Slash);
  if (!navigating || !IsButtonDown(MouseButton::Left)) MapGrip.reset();
  if (!navigating) return false;

  // With the pan at 100 and the pointer at 30 the grip is 70, so a pointer at 40 puts the pan at
  // 110. A button that was already down before the slash key sets no grip.
  if (IsButtonPressed(MouseButton::Left)) MapGrip = MapOverlayState.pan - Pointer.position;
  if (MapGrip) {
    MapOverlayState.pan = Pointer.position + *MapGrip;
  } else {
    ZoomMap();
  }
  return true;
}

bool RunCtrlShortcut() {
  const auto shortcut = std::ranges::find_if(kCtrlShortcuts, IsKeyPressed, &CtrlShortcut::key);
  if (!IsCtrlDown() || shortcut == std::end(kCtrlShortcuts)) return false;
  shortcut->run();
  return true;
}

bool SelectSpeed() {
  // The row number is the speed index, so the order of kSpeedKeys matters. A numpad key alone is
  // left to the text while one is being edited.
  const auto keys = std::ranges::find_if(kSpeedKeys, [](SpeedKeys choice) {
    return (IsCtrlDown() && IsKeyPressed(choice.withCtrl)) ||
           (!TextEditingFlag && IsKeyPressed(choice.alone));
  });
  if (keys == std::end(kSpeedKeys)) return false;
  CurrentSimulation.SelectSpeed(static_cast<int>(keys - kSpeedKeys));
  return true;
}

bool CycleDisplayMode() {
  constexpr int kLevels = 3;
  if (!IsKeyPressed(Key::F11)) return false;
  // Adding 2 modulo 3 is one step back without a negative remainder: 0 goes to 2, and 2 goes to 1.
  const int step = IsShiftDown() ? kLevels - 1 : 1;
  DisplayMode = static_cast<DisplayLevel>((static_cast<int>(DisplayMode) + step) % kLevels);
  return true;
}

}  // namespace

bool HandleShortcutKeys() {
  return NavigateMap() || RunCtrlShortcut() || SelectSpeed() || CycleDisplayMode();
}

}  // namespace maravel
