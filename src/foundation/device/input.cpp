/*
 * Gathers window events into switches and turns them into states that hold for a frame.
 * HandleInput changes what is down now, PollInput copies that into the current frame and keeps the
 * frame before, and the readers compare those two. Joysticks send no events here: PollInput reads
 * them directly while they are enabled. The cursor is kept outside Input, so ClearInput leaves its
 * position alone.
 */
#include "foundation/device/input.h"

#include <algorithm>
#include <bitset>
#include <utility>
#include <vector>

#include "foundation/core/log.h"
#include "foundation/device/main_window.h"
#include "platform/system/code_page.h"
#include "platform/window/desktop_window.h"
#include "platform/window/joysticks.h"

namespace maravel {
namespace {

constexpr int kMostJoysticks = 8;
constexpr int kJoystickEntryCount = static_cast<int>(JoystickEntry::FirstButton) + 8;
constexpr int kStickThreshold = JoystickReading::kAxisRange / 2;

// Keys or buttons, from their events to their state in a frame.
template <int kCount>
struct Switches {
  std::bitset<kCount> down, pressedSincePoll, current, previous;

  void Set(int index, bool isDown) {
    down[index] = isDown;
    if (isDown) pressedSincePoll[index] = true;
  }
  void Poll() {
    previous = current;
    // A key pressed and released between two polls is no longer down, but pressedSincePoll still
    // makes it Pressed in this frame and Released in the next.
    current = down | pressedSincePoll;
    pressedSincePoll.reset();
  }
  // current is kept, so the next poll reports what was down as Released.
  void Release() {
    down.reset();
    pressedSincePoll.reset();
  }
  PressState State(int index) const { return static_cast<PressState>(2 * current[index] + previous[index]); }
};

struct InputState {
  Switches<kKeyCount> keys;
  Switches<kMouseButtonCount> buttons;
  std::array<Switches<kJoystickEntryCount>, kMostJoysticks> sticks;
  int wheelSincePoll = 0, wheel = 0;
};

struct OpenJoysticks {
  // Declared before the sticks so that it is destroyed after them.
  JoystickDriver driver;
  std::vector<Joystick> sticks;
};

InputState Input;
Point Cursor{320, 240}, PolledCursor = Cursor;
std::unique_ptr<OpenJoysticks> Joysticks;
bool JoysticksEnabled = false;

void InitJoysticks() {
  Joysticks = std::make_unique<OpenJoysticks>();
  for (int i = 0; i < std::min(Joysticks->driver.AttachedCount(), kMostJoysticks); ++i) {
    if (Joystick stick(i); stick.IsOpen()) {
      // The place in this list is the joystick's number: if device 0 fails to open, device 1
      // becomes joystick 0.
      Joysticks->sticks.push_back(std::move(stick));
    } else {
      Log("ジョイスティック[%d]が初期化できません.\n"_cp932, i);
    }
  }
  if (!Joysticks->sticks.empty()) Log("ジョイスティック数 = %d\n"_cp932, Joysticks->sticks.size());
}

std::bitset<kJoystickEntryCount> EntriesOf(const JoystickReading& reading) {
  const auto [x, y, z] = reading.axes;
  std::bitset<kJoystickEntryCount> entries;
  int next = 0;
  // The order is that of JoystickEntry, from Up to ZHigh, so the buttons start at FirstButton. An
  // axis pushed exactly half way does not count.
  for (const int push : {-y, y, -x, x, -z, z}) entries[next++] = push > kStickThreshold;
  for (const bool button : reading.buttons) entries[next++] = button;
  return entries;
}

void PollJoysticks() {
  for (std::size_t i = 0; i < Joysticks->sticks.size(); ++i) {
    if (const std::optional<JoystickReading> reading = Joysticks->sticks[i].Read()) {
      Input.sticks[i].down = EntriesOf(*reading);
    } else {
      Log("ジョイスティック[%d]の状態が取得できません.\n"_cp932, i);
    }
    // Also runs after a failed read, when the last good reading stands.
    Input.sticks[i].Poll();
  }
}

}  // namespace

bool InitDirectInput() {
  LogStep("InitDirectInput");
  if (MainWindow) MainWindow->CaptureMouse(true);
  Cursor = PolledCursor = {ClientWidth / 2, ClientHeight / 2};
  InitJoysticks();
  ClearInput();
  return true;
}

void FreeInput() {
  // Joysticks also marks that InitDirectInput has run, so a second call does nothing.
  if (!Joysticks) return;
  LogStep("FreeInput");
  Joysticks.reset();
  if (MainWindow) MainWindow->CaptureMouse(false);
}

void PollInput() {
  Input.keys.Poll();
  Input.buttons.Poll();
  Input.wheel = std::exchange(Input.wheelSincePoll, 0);
  PolledCursor = Cursor;
  if (JoysticksEnabled && Joysticks) PollJoysticks();
}

void ClearInput() { Input = {}; }

PressState KeyState(Key key) { return Input.keys.State(static_cast<int>(key)); }

std::optional<Key> FindPressedKey() {
  for (const PressState wanted : {PressState::Pressed, PressState::Held}) {
    for (int code = 0; code < kKeyCount; ++code) {
      if (Input.keys.State(code) == wanted) return static_cast<Key>(code);
    }
  }
  return std::nullopt;
}

// down is kept: a key held through this reads Released or Up for the rest of the frame, and
// Pressed again after the next poll.
void ClearKeyStates() { Input.keys.current.reset(); }

PressState MouseButtonState(MouseButton button) { return Input.buttons.State(static_cast<int>(button)); }

Point GetMousePos() { return PolledCursor; }

bool IsMouseInClient() { return !IsWindowed || Rect{0, 0, ClientWidth, ClientHeight}.Contains(PolledCursor); }

void SetMousePos(Point position) { Cursor = position; }

int GetMouseWheel() { return Input.wheel; }

void SetJoystickEnabled(bool enabled) {
  JoysticksEnabled = enabled;
  // Polling stops for the sticks, so a button held now would otherwise stay down.
  if (!enabled) Input.sticks = {};
}

PressState JoystickState(int joystick, JoystickEntry entry) {
  const int index = static_cast<int>(entry);
  if (joystick < 0 || joystick >= kMostJoysticks || index < 0 || index >= kJoystickEntryCount) {
    return PressState::Up;
  }
  return Input.sticks[joystick].State(index);
}

void HandleInput(const KeyEvent& event) { Input.keys.Set(static_cast<int>(event.key), event.down); }

void HandleInput(const ButtonEvent& event) { Input.buttons.Set(static_cast<int>(event.button), event.down); }

// The desktop also reports a mouse that merely passes over a window in the background.
void HandleInput(const MotionEvent& event) {
  if (AppActive) Cursor = Cursor + event.by;
}

void HandleInput(const WheelEvent& event) {
  if (AppActive) Input.wheelSincePoll += event.by;
}

// Joysticks are left out, since their state is read afresh at each poll.
void ReleaseAllInput() {
  Input.keys.Release();
  Input.buttons.Release();
  Input.wheelSincePoll = 0;
}

}  // namespace maravel
