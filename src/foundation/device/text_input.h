// Text on its way into an edit field: typed characters, the input method's composition, and the clipboard.
// All of it is CP932, and all of it works without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/window/events.h"

namespace maravel {

// The desktop sends text only between these two, so that at other times an input method leaves the keys
// alone. Both drop the composition and the committed text.
void BeginTextInput();
void EndTextInput();

// Where the input method shows its candidates: the edit field, in pixels of the frame.
void SetTextInputArea(Rect area);

void PushTypedChar(char byte);

// The oldest byte, signed, so that those of a double-byte character are negative; 0 when there is none.
int PopTypedChar();
void ClearTypedChars();

struct Clause {
  int begin, end;  // Bytes of the composition.
  bool selected;   // It is the one being converted.
};

struct Composition {
  std::string text;             // Empty when nothing is being composed.
  std::vector<Clause> clauses;  // They cover the text.
  bool converting = false;
};

const Composition& GetComposition();

// What the input method has committed since the last call. A commit can come in a frame with no key down.
// Its bytes are not among the typed characters.
std::string TakeCommittedText();

// The desktop does not tell: the input method counts as open from a composition until a plain character is
// typed. Closing it abandons the composition.
bool IsInputMethodOpen();
void SetInputMethodOpen(bool open);

std::string GetClipboardText();
void SetClipboardText(std::string_view text);

// For the message pump.
void HandleInput(const TextEvent& event);
void HandleInput(const CompositionEvent& event);

}  // namespace maravel
