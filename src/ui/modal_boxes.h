// The standard boxes: a message, a question, and one or more lines to fill in. Each is centred and has a
// Tab ring of its own. Most callers need only the functions at the end:
//
//   AskYesNo(text, title, false, [this] { DeleteScene(); });
#pragma once

#include <deque>
#include <span>

#include "ui/edit_ctrl.h"
#include "ui/labels.h"
#include "ui/modal_queue.h"
#include "ui/window.h"

namespace maravel {

class CMessageBox : public CWindow {
 public:
  CMessageBox(std::string_view text, std::string_view title);

  const std::string& Text() const { return text_; }

  bool IsFinished() const override { return ok_.clicked; }
  void OnBecomeCurrent() override { ok_.Activate(false); }
  void OnFinished() override { Invoke(okCommand); }

  CCommand okCommand;

 private:
  // Esc is OK too: the box only tells.
  bool OnKeyInput() override;

  std::string text_;
  std::deque<CLabel> lines_;  // One label a line.
  CPushButton ok_;
};

// Also answered by releasing Y or N, and No by Esc.
class CYesNoBox : public CWindow {
 public:
  CYesNoBox(std::string_view text, std::string_view title, bool yesIsDefault);

  const std::string& Text() const { return text_; }
  bool IsYes() const { return yes_.clicked; }
  bool IsNo() const { return no_.clicked && !IsYes(); }

  bool IsFinished() const override { return IsYes() || IsNo(); }
  void OnBecomeCurrent() override { (yesIsDefault_ ? yes_ : no_).Activate(false); }
  void OnFinished() override { Invoke(IsYes() ? yesCommand : noCommand); }

  CCommand yesCommand, noCommand;

 private:
  bool OnKeyInput() override;

  std::deque<CLabel> lines_;
  CPushButton yes_, no_;
  bool yesIsDefault_;
  std::string text_;
};

struct InputRow {
  std::string label;
  std::string text;
  int maxLength = 0;
};

// Enter in an edit box is OK, and Esc is Cancel.
class CInputBox : public CWindow {
 public:
  CInputBox(std::string_view title, std::span<const InputRow> rows);

  bool IsOk() const { return ok_.clicked; }
  bool IsCancelled() const { return cancel_.clicked && !IsOk(); }
  const std::string& GetText(int row = 0) const { return rows_.at(row).edit.GetText(); }
  CEditCtrl& Edit(int row = 0) { return rows_.at(row).edit; }

  bool IsFinished() const override { return IsOk() || IsCancelled(); }
  void OnBecomeCurrent() override;
  void OnFinished() override;

  CCommand okCommand, cancelCommand;

 protected:
  // The margins are what the box needs in width beyond its caption and its labels.
  CInputBox(std::string_view title, std::span<const InputRow> rows, int captionMargin, int labelMargin);

 private:
  struct Row {
    CLabel label;
    CEditCtrl edit;
  };

  bool OnKeyInput() override;

  std::deque<Row> rows_;
  CPushButton ok_, cancel_;
};

class CTextInputBox : public CInputBox {
 public:
  CTextInputBox(std::string_view prompt, std::string_view title, std::string_view initialText, int maxLength);
};

// These queue their box. The commands run after it has left the queue.
CMessageBox& ShowMessage(std::string_view text, std::string_view title);
CYesNoBox& AskYesNo(std::string_view text, std::string_view title, bool yesIsDefault, CCommand onYes,
                    CCommand onNo = {});
CTextInputBox& AskText(std::string_view prompt, std::string_view title, std::string_view initialText,
                       int maxLength, std::function<void(const std::string&)> onOk);

// A message captioned "Error", with the skin's error sound.
CMessageBox& ShowError(std::string_view text);

}  // namespace maravel
