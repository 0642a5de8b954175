/*
 * Turns a user's actions into input events and posts them to the program's queue in the order of
 * the calls. Larger actions are made of smaller ones, so a tap is a key down and a key up. Nothing
 * here waits or runs a frame: the events take effect when the caller pumps messages and polls
 * input, with Deliver or a frame loop.
 */
#include "support/scripted_input.h"

#include <cctype>

#include "foundation/device/main_window.h"

namespace maravel::script {
namespace {

// Relies on the values of Key running on along each keyboard row. 'D' is found at 2 in the third
// row and gives Key::A + 2; '0' is at 9 and gives Key::Digit1 + 9.
std::optional<Key> KeyOf(char character) {
  constexpr std::pair<std::string_view, Key> kRows[] = {{"1234567890", Key::Digit1},
                                                        {"qwertyuiop", Key::Q},
                                                        {"asdfghjkl", Key::A},
                                                        {"zxcvbnm", Key::Z},
                                                        {" ", Key::Space}};
  for (const auto& [row, first] : kRows) {
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    const std::size_t at = row.find(static_cast<char>(std::tolower(static_cast<unsigned char>(character))));
    if (at != row.npos) return static_cast<Key>(static_cast<std::size_t>(first) + at);
  }
  return std::nullopt;
}

}  // namespace

void KeyDown(Key key) { PostEvent(KeyEvent{key, true}); }

void KeyUp(Key key) { PostEvent(KeyEvent{key, false}); }

void Tap(Key key) {
  KeyDown(key);
  KeyUp(key);
}

void Tap(Key modifier, Key key) {
  KeyDown(modifier);
  Tap(key);
  KeyUp(modifier);
}

void MoveMouse(Point by) { PostEvent(MotionEvent{by}); }

void ButtonDown(MouseButton button) { PostEvent(ButtonEvent{button, true}); }

void ButtonUp(MouseButton button) { PostEvent(ButtonEvent{button, false}); }

void Click(MouseButton button) {
  ButtonDown(button);
  ButtonUp(button);
}

void TurnWheel(int notches) { PostEvent(WheelEvent{notches * kWheelNotch}); }

void Type(std::string_view text) {
  for (const char character : text) {
    // A character without a key, such as '-', still sends its text.
    if (const std::optional<Key> key = KeyOf(character)) Tap(*key);
    PostEvent(TextEvent{std::string(1, character)});
  }
}

void Compose(std::string_view text, int selectionStart, int selectionLength) {
  PostEvent(CompositionEvent{std::string(text), selectionStart, selectionLength});
}

void Commit(std::string_view text) { PostEvent(TextEvent{std::string(text)}); }

void SetFocus(bool focused) { PostEvent(FocusEvent{focused}); }

void CloseWindow() { PostEvent(CloseEvent{}); }

bool Deliver() {
  const bool running = PumpMessages();
  // Polls even when the window is closing, so input queued before that is taken in.
  PollInput();
  return running;
}

}  // namespace maravel::script
