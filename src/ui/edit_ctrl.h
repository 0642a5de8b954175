// The edit box. It shows its caption until it is clicked or activated, then edits it, and keeps what was
// typed however the editing ends.
#pragma once

#include "ui/control.h"
#include "ui/text_edit.h"

namespace maravel {

class CEditCtrl : public CControl {
 public:
  void Create(int left, int top, int width, int height, std::string_view text, CControl* parent,
              int maxLength);

  void Activate(bool playSound) override;
  bool ProcessInput() override;
  void Draw() override;

  // Ends the editing, which puts the text into the caption, and gives up the focus.
  void Commit();
  const std::string& GetText() const { return editing_ ? editor_.GetText() : caption; }
  // Replaces the caption, and whatever is being typed.
  void SetText(std::string_view text);

  bool IsEditing() const { return editing_; }
  // As last drawn, so still true in the frame in which Enter or Esc ends the composition.
  bool IsComposing() const { return composing_; }

  bool keepImeState = false;  // Otherwise the input method is switched off when editing begins and ends.

 private:
  ImeMode Ime() const { return keepImeState ? ImeMode::Keep : ImeMode::Off; }
  void BeginEditing();
  void EndEditing();

  CTextEdit editor_;
  int maxLength_ = 0;
  bool editing_ = false;
  bool composing_ = false;
};

}  // namespace maravel
