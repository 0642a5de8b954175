/*
 * Edits one line of text in place, with one editor at a time holding the keyboard through the
 * shared `keyboardOwner`. Update and Draw both claim the keyboard when it is free. Update then
 * offers the frame's input to the input method, to Enter and Esc, to the editing keys and last to
 * the typed characters. Edits go through Replace, which puts the caret behind the new text and
 * drops the selection.
 */
#include "ui/text_edit.h"

#include <algorithm>
#include <utility>

#include "foundation/device/text_input.h"
#include "foundation/draw/debug_text.h"
#include "platform/system/code_page.h"
#include "ui/paint.h"

namespace maravel {
namespace {

constexpr int kBlinkPeriod = 15;  // Frames.
constexpr int kLastLitPhase = 6;
// Draw steps the phase before it tests it, so an edit is followed by phases 4, 5 and 6 lit, 7 to
// 14 dark and then 0 to 6 lit.
constexpr int kPhaseAfterEdit = 3;
constexpr int kUnderlineHeight = 2;
constexpr std::string_view kFullWidthSpace = "\x81\x40";

// The one editor that the desktop's text input is open for.
CTextEdit* keyboardOwner = nullptr;
bool ownerWasSeen = false;
bool editingAsInputBegan = false;

void ApplyImeMode(ImeMode mode) {
  if (mode != ImeMode::Keep) SetInputMethodOpen(mode == ImeMode::On);
}

// The first line, with blanks for tabs. Half a character would swallow whatever came to stand after it.
std::string Cleaned(std::string_view text) {
  std::string line(text.substr(0, text.find_first_of("\r\n")));  // No trail byte is a control character.
  std::replace(line.begin(), line.end(), '\t', ' ');
  for (std::size_t at = 0; at < line.size(); at += CharLength(line, at)) {
    if (at + 1 == line.size() && IsLeadByte(line[at])) return line.substr(0, at);
  }
  return line;
}

// Two bytes make a square character. Multiplying first keeps the half pixels of an odd height: at
// 15, three bytes reach 22 and not 21.
int OffsetOf(int bytes) { return bytes * DebugFontHeight / 2; }

// What the bytes from `from` to `to` cover, of a text drawn at `at`.
Rect Extent(Point at, int from, int to) {
  return {at.x + OffsetOf(from), at.y, OffsetOf(to) - OffsetOf(from), DebugFontHeight};
}

void Underline(Rect text, int inset, Color color) {
  PaintFill({text.x + inset, text.Bottom() - kUnderlineHeight, text.width - 2 * inset, kUnderlineHeight},
            color);
}

}  // namespace

void SuspendTextEditing() {
  if (keyboardOwner) EndTextInput();
  keyboardOwner = nullptr;
  TextEditingFlag = false;
}

void SuspendHiddenTextEditing() {
  // The exchange stands first so that the mark is cleared even when no editor has the keyboard.
  if (!std::exchange(ownerWasSeen, false) && keyboardOwner) SuspendTextEditing();
  editingAsInputBegan = TextEditingFlag;
}

bool IsEscapeForScreen() { return IsKeyPressed(Key::Escape) && !editingAsInputBegan; }

void CTextEdit::Begin(int visibleWidth, int maxLength, std::string_view initialText, ImeMode imeMode) {
  // Frees the keyboard even if this editor has it, so that HoldKeyboard is sure to succeed and
  // drops characters typed earlier.
  SuspendTextEditing();
  HoldKeyboard();
  ApplyImeMode(imeMode);
  text_ = Cleaned(initialText);
  composition_.clear();
  visibleWidth_ = visibleWidth;
  maxLength_ = std::max(maxLength, 0);
  anchor_ = 0;
  caret_ = Length();
  blink_ = 0;
}

void CTextEdit::End(ImeMode imeMode) {
  composition_.clear();
  // The destructor comes through here too, so `keyboardOwner` does not go on pointing to an editor
  // that is gone.
  if (keyboardOwner != this) return;
  ApplyImeMode(imeMode);
  SuspendTextEditing();
}

// False while another editor has it.
bool CTextEdit::HoldKeyboard() {
  if (!keyboardOwner) {
    keyboardOwner = this;
    BeginTextInput();
    ClearTypedChars();
  }
  // Set before the test, since it says that some editor has the keyboard, not that this one does.
  TextEditingFlag = true;
  if (keyboardOwner != this) return false;
  ownerWasSeen = true;
  return true;
}

std::string CTextEdit::GetSelectedText() const {
  return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

EditResult CTextEdit::Update() {
  // The input method goes first, so that the Enter or Esc that ends a composition does not end the
  // edit as well.
  if (!HoldKeyboard() || TakeInputMethod()) return EditResult::Editing;
  if (IsEnterPressed()) {
    TakeTypedCharacters();  // A quick hand's last ones share the frame.
    return EditResult::Finished;
  }
  if (IsKeyPressed(Key::Escape)) return EditResult::Cancelled;
  if (!TakeEditingKey()) TakeTypedCharacters();
  return EditResult::Editing;
}

// True when the frame's keys were meant for the input method, as is the one that ends a composition.
bool CTextEdit::TakeInputMethod() {
  const bool wasComposing = IsComposing();
  composition_ = GetComposition().text;
  const std::string committed = TakeCommittedText();
  // Inserting nothing would still delete the selection.
  if (!committed.empty()) Insert(Cleaned(committed));
  if (!wasComposing && !IsComposing() && committed.empty()) return false;
  repeat_.Reset();
  return true;
}

// The first key that is down keeps the others waiting, even between its repeats.
bool CTextEdit::TakeEditingKey() {
  if (IsKeyDown(Key::Backspace)) {
    if (repeat_.Fires(Key::Backspace)) DeleteSelectionOrUpTo(PreviousPlace());
  } else if (IsKeyDown(Key::Delete)) {
    if (repeat_.Fires(Key::Delete)) DeleteSelectionOrUpTo(NextPlace());
  } else if (IsKeyDown(Key::Left)) {
    if (repeat_.Fires(Key::Left)) MoveTo(PreviousPlace());
  } else if (IsKeyDown(Key::Right)) {
    if (repeat_.Fires(Key::Right)) MoveTo(NextPlace());
  } else if (IsKeyDown(Key::Space) && IsInputMethodOpen()) {
    if (repeat_.Fires(Key::Space)) Insert(kFullWidthSpace);
    ClearTypedChars();
  } else if (IsKeyPressed(Key::Home)) {
    MoveTo(0);
  } else if (IsKeyPressed(Key::End)) {
    MoveTo(Length());
  } else {
    return IsCtrlDown() && TakeShortcut();
  }
  return true;
}

bool CTextEdit::TakeShortcut() {
  if (IsKeyPressed(Key::A)) {
    PlaceCaret(Length());
    // After PlaceCaret, which moves the anchor along with the caret.
    anchor_ = 0;
  } else if (IsKeyPressed(Key::X)) {
    Copy();
    DeleteSelectionOrUpTo(caret_);
  } else if (IsKeyPressed(Key::C)) {
    Copy();
  } else if (IsKeyPressed(Key::V)) {
    if (const std::string pasted = GetClipboardText(); !pasted.empty()) Insert(Cleaned(pasted));
  } else {
    return false;
  }
  ClearTypedChars();
  return true;
}

// Takes printable ASCII only and drops two-byte characters whole. At the limit a character still
// gets in if there is a selection, because it replaces at least one byte.
void CTextEdit::TakeTypedCharacters() {
  while (const int code = PopTypedChar()) {
    const char byte = static_cast<char>(code);
    if (IsLeadByte(byte)) {
      PopTypedChar();  // Its trail byte may look like a letter.
    } else if (code >= ' ' && code <= '~' && (caret_ != anchor_ || Length() < maxLength_)) {
      Replace(SelectionStart(), SelectionEnd(), {&byte, 1});
    }
  }
}

int CTextEdit::PreviousPlace() const {
  // Cutting one byte short of the caret drops the whole character before it: with a two-byte
  // character at 2 and the caret at 4, the cut at 3 leaves 2 bytes.
  return caret_ > 0 ? static_cast<int>(CutAtChar(text_, caret_ - 1).size()) : 0;
}

int CTextEdit::NextPlace() const {
  return caret_ < Length() ? caret_ + static_cast<int>(CharLength(text_, caret_)) : caret_;
}

void CTextEdit::PlaceCaret(int place) {
  caret_ = anchor_ = place;
  blink_ = kPhaseAfterEdit;
}

void CTextEdit::MoveTo(int place) {
  // Read before PlaceCaret overwrites it. With Shift the old anchor stays and the selection
  // stretches to the new place.
  const int anchor = IsShiftDown() ? anchor_ : place;
  PlaceCaret(place);
  anchor_ = anchor;
}

void CTextEdit::Replace(int from, int to, std::string_view text) {
  text_.replace(from, to - from, text);
  PlaceCaret(from + static_cast<int>(text.size()));
}

void CTextEdit::DeleteSelectionOrUpTo(int place) {
  // With nothing selected, selects from the caret to the place, so that both cases end in the same
  // Replace. At the ends of the text the place is the caret, and nothing goes.
  if (caret_ == anchor_) anchor_ = place;
  Replace(SelectionStart(), SelectionEnd(), "");
}

// What does not fit falls off the end of the whole text.
void CTextEdit::Insert(std::string_view text) {
  Replace(SelectionStart(), SelectionEnd(), text);
  // With a limit of 4, "XY" put after the "a" of "abcd" gives "aXYbcd", cut to "aXYb" with the
  // caret at 3. If the new text itself is cut, the caret would lie past the end, so it is pulled
  // back.
  text_.resize(CutAtChar(text_, maxLength_).size());
  PlaceCaret(std::min(caret_, Length()));
}

void CTextEdit::Copy() const {
  if (caret_ != anchor_) SetClipboardText(GetSelectedText());
}

void CTextEdit::Draw(Point at) {
  if (HoldKeyboard()) SetTextInputArea(Extent(at, caret_, caret_ + 1));
  DrawBase(at);
  if (IsComposing()) return DrawComposition(at);

  const auto& style = CurrentStyle().editCtrl;
  DrawDebugText(at.x, at.y, style.editFontColor, text_);
  blink_ = (blink_ + 1) % kBlinkPeriod;
  if (blink_ <= kLastLitPhase) Underline(Extent(at, caret_, caret_ + 1), 0, style.convertFontColor);
}

// A long text widens the field instead of scrolling in it.
void CTextEdit::DrawBase(Point at) const {
  const auto& style = CurrentStyle().editCtrl;
  const int composed = static_cast<int>(composition_.size());
  // The extra byte leaves room for the caret's underline behind the last character.
  const int width = std::max(visibleWidth_, OffsetOf(Length() + composed + 1));
  PaintGradient({at.x - 1, at.y, width + 2, DebugFontHeight}, style.editBaseColor);
  // The composition is drawn at the caret and pushes what follows to the right. A selection that
  // begins at the caret moves with it; one that ends there stays.
  const int shift = caret_ < anchor_ ? composed : 0;
  PaintGradient(Extent(at, SelectionStart() + shift, SelectionEnd() + shift), style.selectedBaseColor);
}

void CTextEdit::DrawComposition(Point at) const {
  const auto& style = CurrentStyle().editCtrl;
  for (const Clause& clause : GetComposition().clauses) {
    Underline(Extent(at, caret_ + clause.begin, caret_ + clause.end), 1,
              style.convertClauseColor[clause.selected ? 1 : 0]);
  }
  const std::string_view text = text_;
  const Rect composed = Extent(at, caret_, caret_ + static_cast<int>(composition_.size()));
  DrawDebugText(at.x, at.y, style.editFontColor, text.substr(0, caret_));
  DrawDebugText(composed.x, at.y, style.convertFontColor, composition_);
  DrawDebugText(composed.Right(), at.y, style.editFontColor, text.substr(caret_));
}

}  // namespace maravel
