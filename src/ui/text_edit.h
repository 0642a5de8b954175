// The one-line editor behind edit boxes and rename fields: caret, selection, clipboard and the input
// method's composition. Places and limits count bytes, but no step ever splits a character.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/vector.h"
#include "ui/key_repeat.h"

namespace maravel {

// Set while an editor takes the keyboard; screens then ignore their shortcuts.
inline bool TextEditingFlag = false;

// Takes the keyboard from whichever editor has it, as when its screen is left. The editor gets it back
// when it is next updated or drawn.
void SuspendTextEditing();
// Once a frame, before the screen's input: does that to an editor that was neither since the last call,
// because it has been hidden.
void SuspendHiddenTextEditing();

// Esc pressed while no editor had the keyboard as the screen's input began. Esc that an editor had is its
// own, and cancels the edit, even once the editor has let go of the keyboard within the frame.
bool IsEscapeForScreen();

enum class ImeMode { Off, Keep, On };
enum class EditResult { Cancelled, Editing, Finished };

class CTextEdit {
 public:
  CTextEdit() = default;
  CTextEdit(const CTextEdit&) = delete;
  CTextEdit& operator=(const CTextEdit&) = delete;
  ~CTextEdit() { End(ImeMode::Off); }

  // Takes the keyboard from any other editor. The whole text starts selected.
  void Begin(int visibleWidth, int maxLength, std::string_view initialText, ImeMode imeMode);
  // The text stays. An editor that another has followed leaves the keyboard alone.
  void End(ImeMode imeMode);

  // Once a frame. What Enter and Esc mean is up to the owner.
  EditResult Update();
  // `at` is the top left corner of the text.
  void Draw(Point at);

  const std::string& GetText() const { return text_; }
  std::string GetSelectedText() const;
  bool IsComposing() const { return !composition_.empty(); }

 private:
  int Length() const { return static_cast<int>(text_.size()); }
  int SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  int SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  int PreviousPlace() const;
  int NextPlace() const;

  bool HoldKeyboard();
  bool TakeInputMethod();
  bool TakeEditingKey();
  bool TakeShortcut();
  void TakeTypedCharacters();

  void MoveTo(int place);
  void PlaceCaret(int place);
  void Replace(int from, int to, std::string_view text);
  void DeleteSelectionOrUpTo(int place);
  void Insert(std::string_view text);
  void Copy() const;

  void DrawBase(Point at) const;
  void DrawComposition(Point at) const;

  std::string text_;
  std::string composition_;
  int caret_ = 0, anchor_ = 0;
  int visibleWidth_ = 0;
  int maxLength_ = 0;
  int blink_ = 0;
  KeyRepeat repeat_;
};

}  // namespace maravel
