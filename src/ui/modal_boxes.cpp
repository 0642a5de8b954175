/*
 * Lays out the message, question and input boxes and turns keys into answers. Each constructor
 * sizes its window from the texts, then creates labels, edits and buttons inside it. An answer is
 * nothing but a button's `clicked` flag: the key handlers set the same flags that IsFinished
 * reads. The modal queue then removes the box and calls OnFinished, which runs the matching
 * command. The functions at the end build a box, queue it and attach its commands.
 */
#include "ui/modal_boxes.h"

#include "foundation/core/format.h"
#include "foundation/core/scoped_value.h"
#include "foundation/data/language.h"
#include "foundation/device/main_window.h"

namespace maravel {
namespace {

// Just holds the two buttons of a question: 64 each, with 16 outside and 16 on either side of the
// middle.
constexpr int kMinWidth = 192;
constexpr int kMargin = 16;
constexpr int kWideMargins = 48, kNarrowMargins = 32;  // Both sides together.
constexpr int kContentTop = 32;
constexpr int kLineHeight = 16;
constexpr int kButtonWidth = 64;
constexpr int kRowPitch = 40;
constexpr int kMessageHeight = 96;
constexpr int kMessageButtonTop = 64;

// For the length of a constructor. The screen beneath can go on adding to its own ring afterwards.
ScopedValue<CControl*> OwnTabRing() { return {TabRingHead, nullptr}; }

void CreateCentered(CWindow& box, int width, int height, std::string_view title) {
  width = std::max(width, kMinWidth);
  box.Create((ScreenWidth - width) / 2, (ScreenHeight - height) / 2, width, height, title, nullptr);
}

// One label for each line of the text, centred; the box grows by the lines after the first, and so do the
// places of its buttons.
int CreateWithMessage(CWindow& box, std::deque<CLabel>& labels, std::string_view text,
                      std::string_view title) {
  std::vector<std::string_view> lines;
  // Splits at each newline. An empty text still gives one empty line, so the line count less one
  // can't wrap below zero, and a trailing newline gives an empty last line.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  int width = TextWidth(title) + kNarrowMargins;
  for (const std::string_view line : lines) width = std::max(width, TextWidth(line) + kWideMargins);
  // Three lines give 32: the box becomes 128 high, and its buttons move from 64 to 96.
  const int extra = static_cast<int>(lines.size() - 1) * kLineHeight;
  // Must precede the labels, which take their width from `box.w`; CreateCentered may have raised
  // it to the minimum.
  CreateCentered(box, std::min(width, ScreenWidth), kMessageHeight + extra, title);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A deque doesn't move its elements when it grows at the end, so each label keeps the address
    // at which it was created.
    labels.emplace_back().Create(kMargin, kContentTop + static_cast<int>(i) * kLineHeight,
                                 box.w - 2 * kMargin, kLineHeight, lines[i], &box, HAlign::Center,
                                 VAlign::Center);
  }
  return extra;
}

}  // namespace

CMessageBox::CMessageBox(std::string_view text, std::string_view title) : text_(text) {
  // Needs its name: an unnamed temporary would put the old ring back at once, before the controls
  // are created.
  const auto ring = OwnTabRing();
  const int extra = CreateWithMessage(*this, lines_, text, title);
  ok_.Create((w - kButtonWidth) / 2, kMessageButtonTop + extra, kButtonWidth, kLineHeight, "OK", this);
}

CYesNoBox::CYesNoBox(std::string_view text, std::string_view title, bool yesIsDefault)
    : yesIsDefault_(yesIsDefault), text_(text) {
  const auto ring = OwnTabRing();
  const int extra = CreateWithMessage(*this, lines_, text, title);
  yes_.Create(w / 2 - kMargin - kButtonWidth, kMessageButtonTop + extra, kButtonWidth, kLineHeight,
              Format("%s (Y)", LanguageTexts.Yes), this);
  no_.Create(w / 2 + kMargin, kMessageButtonTop + extra, kButtonWidth, kLineHeight,
             Format("%s (N)", LanguageTexts.No), this);
}

bool CMessageBox::OnKeyInput() {
  if (!IsKeyPressed(Key::Escape)) return false;
  return ok_.clicked = true;
}

// Esc counts whatever modifiers are held, whereas Y and N count only without them. If both letters
// are released in the same frame, Yes wins.
bool CYesNoBox::OnKeyInput() {
  if (IsKeyPressed(Key::Escape)) return no_.clicked = true;
  if (IsModifierDown()) return false;
  if (KeyState(Key::Y) == PressState::Released) {
    yes_.clicked = true;
  } else if (KeyState(Key::N) == PressState::Released) {
    no_.clicked = true;
  }
  return false;
}

CInputBox::CInputBox(std::string_view title, std::span<const InputRow> rows)
    : CInputBox(title, rows, kWideMargins, kNarrowMargins) {}

CInputBox::CInputBox(std::string_view title, std::span<const InputRow> rows, int captionMargin,
                     int labelMargin) {
  int width = TextWidth(title) + captionMargin;
  for (const InputRow& row : rows) {
    width = std::max({width, TextWidth(row.label) + labelMargin, row.maxLength * kByteWidth + kWideMargins});
  }
  // Rows start at 32 and are 40 apart, each a label above its edit. With two rows the last edit
  // ends at 104 and the buttons stand at 120, which leaves a gap of 16.
  const int buttonTop = (static_cast<int>(rows.size()) + 1) * kRowPitch;
  CreateCentered(*this, width, buttonTop + kLineHeight + kMargin, title);

  const auto ring = OwnTabRing();
  int top = kContentTop;
  for (const InputRow& row : rows) {
    auto& [label, edit] = rows_.emplace_back();
    label.Create(kMargin, top, w - 2 * kMargin, kLineHeight, row.label, this);
    edit.Create(kMargin, top + kLineHeight, w - 2 * kMargin, kLineHeight, row.text, this, row.maxLength);
    top += kRowPitch;
  }
  // Cancel ends one margin short of the right edge, with OK one pitch to its left: at 112 and 32
  // in a box 192 wide.
  constexpr int kButtonPitch = kButtonWidth + kMargin;
  ok_.Create(w - 2 * kButtonPitch, buttonTop, kButtonWidth, kLineHeight, "OK", this);
  cancel_.Create(w - kButtonPitch, buttonTop, kButtonWidth, kLineHeight, LanguageTexts.Cancel, this);
}

// Can run more than once for a box, since the queue calls it again whenever the focus has strayed
// outside. Without rows, Edit() would throw, so OK takes the focus.
void CInputBox::OnBecomeCurrent() {
  if (rows_.empty()) {
    ok_.Activate(false);
  } else {
    Edit().Activate(false);
  }
}

void CInputBox::OnFinished() {
  // Every edit is committed before the command, which may read the texts, and on Cancel as well.
  for (Row& row : rows_) row.edit.Commit();
  Invoke(IsOk() ? okCommand : cancelCommand);
}

bool CInputBox::OnKeyInput() {
  for (const Row& row : rows_) {
    // While an edit is composing text, Enter and Esc belong to the composition and must not answer
    // the box.
    if (row.edit.IsComposing()) return false;
    if (row.edit.HasFocus() && IsEnterPressed()) return ok_.clicked = true;
  }
  if (!IsKeyPressed(Key::Escape)) return false;
  return cancel_.clicked = true;
}

// The array is a temporary that lasts only until the base constructor returns, so that constructor
// must copy what it needs from the rows and not keep the span.
CTextInputBox::CTextInputBox(std::string_view prompt, std::string_view title, std::string_view initialText,
                             int maxLength)
    : CInputBox(title, std::array{InputRow{std::string(prompt), std::string(initialText), maxLength}},
                kNarrowMargins, kWideMargins) {
  // Replaces the position the base chose. One row makes the box 112 high, so on a screen 600 high
  // its top moves from 244 to 252.
  y = (ScreenHeight - kMessageHeight) / 2;  // Level with the message that often follows it.
}

// The reference is good until the end of the frame in which the box leaves the queue.
CMessageBox& ShowMessage(std::string_view text, std::string_view title) {
  return QueueModalWindow(std::make_unique<CMessageBox>(text, title));
}

CYesNoBox& AskYesNo(std::string_view text, std::string_view title, bool yesIsDefault, CCommand onYes,
                    CCommand onNo) {
  CYesNoBox& box = QueueModalWindow(std::make_unique<CYesNoBox>(text, title, yesIsDefault));
  // Setting the commands after queueing is in time: queueing may give the box the focus, but
  // commands run only from UpdateModalQueue.
  box.yesCommand = std::move(onYes);
  box.noCommand = std::move(onNo);
  return box;
}

CTextInputBox& AskText(std::string_view prompt, std::string_view title, std::string_view initialText,
                       int maxLength, std::function<void(const std::string&)> onOk) {
  CTextInputBox& box =
      QueueModalWindow(std::make_unique<CTextInputBox>(prompt, title, initialText, maxLength));
  // Holding the box by reference works because the command is its own member, and the box outlives
  // the call by being destroyed at the end of the frame.
  box.okCommand = [&box, onOk = std::move(onOk)] { onOk(box.GetText()); };
  return box;
}

CMessageBox& ShowError(std::string_view text) {
  PlaySkinSound(SkinSound::Error);
  return ShowMessage(text, LanguageTexts.Error);
}

}  // namespace maravel
