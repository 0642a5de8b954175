// What the desktop tells the program, in our own terms. Texts are CP932.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/math/vector.h"
#include "platform/window/key.h"

namespace maravel {

struct KeyEvent {
  Key key;
  bool down;
};

struct ButtonEvent {
  MouseButton button;
  bool down;
};

struct MotionEvent {
  Point by;  // In pixels of the frame.
};

struct WheelEvent {
  int by;  // Positive away from the user.
};

// Typed, or committed by the input method.
struct TextEvent {
  std::string text;
};

// The input method's unfinished text; empty when it was committed or abandoned.
struct CompositionEvent {
  std::string text;
  int selectionStart = 0, selectionLength = 0;  // In bytes: the part that is being converted.
};

struct FocusEvent {
  bool gained;
};

struct ResizeEvent {};
struct DisplayChangeEvent {};
struct CloseEvent {};

using Event = std::variant<KeyEvent, ButtonEvent, MotionEvent, WheelEvent, TextEvent, CompositionEvent,
                           FocusEvent, ResizeEvent, DisplayChangeEvent, CloseEvent>;

// Queues an event as though the desktop had sent it. This works without a window.
void PostEvent(Event event);

bool HasPostedEvents();

// The oldest event that was posted.
std::optional<Event> TakePostedEvent();

}  // namespace maravel
