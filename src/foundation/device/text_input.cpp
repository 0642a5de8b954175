/*
 * Sorts the text that the message pump hands to HandleInput into two queues, plain typed bytes and
 * committed text, which an edit field drains with PopTypedChar and TakeCommittedText. A
 * composition is held beside them until a commit or the next composition replaces it. The state is
 * shared by the whole program, and the desktop is called only while MainWindow is set.
 */
#include "foundation/device/text_input.h"

#include <algorithm>
#include <utility>

#include "foundation/device/main_window.h"
#include "platform/window/desktop_window.h"

namespace maravel {
namespace {

std::string TypedChars;
std::string CommittedText;
Composition CurrentComposition;
bool InputMethodOpen = false;
Rect TextInputArea;
std::string ClipboardWithoutWindow;

// Typed characters survive the switch. The area goes back to its default so that the next field's
// area counts as new even if it equals the last one.
void SetTextInput(bool on) {
  CurrentComposition = {};
  CommittedText.clear();
  TextInputArea = {};
  if (MainWindow) MainWindow->SetTextInput(on);
}

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

}  // namespace

void BeginTextInput() { SetTextInput(true); }

void EndTextInput() { SetTextInput(false); }

void SetTextInputArea(Rect area) {
  // Without a window the && stops before the exchange, so an area set too early is not taken for
  // one already sent.
  if (MainWindow && std::exchange(TextInputArea, area) != area) MainWindow->SetTextInputArea(area);
}

void PushTypedChar(char byte) { TypedChars += byte; }

int PopTypedChar() {
  if (TypedChars.empty()) return 0;
  // Byte 0x82 comes out as -126.
  const auto oldest = static_cast<signed char>(TypedChars.front());
  TypedChars.erase(0, 1);
  return oldest;
}

void ClearTypedChars() { TypedChars.clear(); }

const Composition& GetComposition() { return CurrentComposition; }

std::string TakeCommittedText() { return std::exchange(CommittedText, {}); }

bool IsInputMethodOpen() { return InputMethodOpen; }

void SetInputMethodOpen(bool open) {
  InputMethodOpen = open;
  if (open || CurrentComposition.text.empty()) return;
  CurrentComposition = {};
  if (MainWindow) MainWindow->AbandonComposition();
}

std::string GetClipboardText() { return MainWindow ? MainWindow->ClipboardText() : ClipboardWithoutWindow; }

void SetClipboardText(std::string_view text) {
  if (MainWindow) {
    MainWindow->SetClipboardText(text);
  } else {
    ClipboardWithoutWindow = text;
  }
}

void HandleInput(const TextEvent& event) {
  // A long commit comes in pieces, which must stay in order.
  if (!CurrentComposition.text.empty() || !CommittedText.empty() || !IsAscii(event.text)) {
    // Plain "abc" that follows an untaken commit lands here too.
    CommittedText += event.text;
    CurrentComposition = {};
  } else {
    TypedChars += event.text;
    InputMethodOpen = false;
  }
}

// The desktop names no clauses, only a selection: that and what lies on either side of it stand in for them.
void HandleInput(const CompositionEvent& event) {
  const int size = static_cast<int>(event.text.size());
  const int begin = std::clamp(event.selectionStart, 0, size);
  // With 6 bytes, a start of 4 and a length of 5, the selection becomes [4, 6) and the empty
  // clause after it is erased below.
  const int end = begin + std::clamp(event.selectionLength, 0, size - begin);
  CurrentComposition = {.text = event.text, .converting = begin < end};
  if (CurrentComposition.converting) {
    CurrentComposition.clauses = {{0, begin, false}, {begin, end, true}, {end, size, false}};
  } else {
    CurrentComposition.clauses = {{0, size, false}};
  }
  std::erase_if(CurrentComposition.clauses, [](const Clause& clause) { return clause.begin == clause.end; });
  if (size > 0) InputMethodOpen = true;
}

}  // namespace maravel
