#include "ui/edit_ctrl.h"

#include "ui/paint.h"

namespace maravel {
namespace {

constexpr Point kTextInset{3, 2};

}  // namespace

void CEditCtrl::Create(int left, int top, int width, int height, std::string_view text, CControl* parent,
                       int maxLength) {
  CControl::Create(left, top, width, height, text, parent);
  editor_.End(Ime());
  editing_ = composing_ = keepImeState = false;
  maxLength_ = maxLength;
  JoinTabRing();
}

void CEditCtrl::Activate(bool playSound) {
  if (editing_ && HasFocus()) return;
  // A box that lost the focus while it was out of sight has not been drawn since, and is still editing.
  if (editing_) EndEditing();
  BeginEditing();
  CControl::Activate(playSound);
}

void CEditCtrl::BeginEditing() {
  editor_.Begin(w - 2 * kTextInset.x, maxLength_, caption, Ime());
  editing_ = true;
}

void CEditCtrl::EndEditing() {
  caption = editor_.GetText();
  editor_.End(Ime());
  editing_ = composing_ = false;
}

void CEditCtrl::Commit() {
  if (!editing_) return;
  EndEditing();
  if (HasFocus()) KeyboardFocus = nullptr;
}

void CEditCtrl::SetText(std::string_view text) {
  caption = text;
  if (editing_ && HasFocus()) {
    BeginEditing();
  } else {
    editor_.End(Ime());
    editing_ = composing_ = false;
  }
}

// Enter ends the edit with its text, and Esc cancels it. The box keeps the focus, so that a box of which it
// is part still sees Enter as its OK and Esc as its Cancel.
bool CEditCtrl::ProcessInput() {
  if (editing_ && HasFocus()) {
    const EditResult result = editor_.Update();
    if (result == EditResult::Finished) EndEditing();
    if (result == EditResult::Cancelled) {
      editor_.End(Ime());
      editing_ = composing_ = false;
    }
  }
  if (enabled && IsUnderPointer() && IsButtonPressed(MouseButton::Left)) {
    Activate(true);
    return true;
  }
  return CControl::ProcessInput();
}

void CEditCtrl::Draw() {
  PaintThreeAcross(atlas::kEditBox, ScreenRect());
  if (editing_ && !HasFocus()) EndEditing();
  const Point textAt = GetScreenPos() + Point{kTextInset.x, (h - kTextHeight) / 2};
  const TextOptions clipped{.maxWidth = w - 2 * kTextInset.x, .maxHeight = h};
  if (editing_) {
    composing_ = editor_.IsComposing();
    editor_.Draw(GetScreenPos() + kTextInset);
  } else if (enabled) {
    PaintText(caption, textAt, CurrentStyle().editCtrl.defaultFontColor, clipped);
  } else {
    PaintDisabledText(caption, textAt, clipped);
  }
  DrawChildren();
}

}  // namespace maravel
