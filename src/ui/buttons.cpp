#include "ui/buttons.h"

#include "foundation/device/input.h"

namespace maravel {
namespace {

constexpr int kMarkCaptionLeft = 24;
constexpr int kMarkFocusLeft = 20;

PressState PressKeysState() {
  return KeyState(Key::Enter) | KeyState(Key::NumpadEnter) | KeyState(Key::Space);
}

}  // namespace

void CButtonBase::Create(int left, int top, int width, int height, std::string_view text, CControl* parent) {
  CControl::Create(left, top, width, height, text, parent);
  CancelPress();
}

bool CButtonBase::TrackPress() {
  if (!enabled) {
    CancelPress();
    return false;
  }

  const bool hovered = IsUnderPointer();
  const PressState keys = HasFocus() ? PressKeysState() : PressState::Up;
  if (!hovered && keys == PressState::Up) {
    state_ = !IsIdle() && IsButtonDown(MouseButton::Left) ? State::PressedOutside : State::Idle;
    return !IsIdle();
  }

  const PressState press = keys | (hovered ? MouseButtonState(MouseButton::Left) : PressState::Up);
  if (press == PressState::Pressed) {
    Activate(true);
  } else if (IsIdle()) {
    return false;  // Whatever is held went down elsewhere.
  }
  if (IsDown(press)) {
    state_ = State::Pressed;
    return true;
  }
  CancelPress();
  OnRelease();
  Invoke(onClick);
  return false;
}

void CButtonBase::PaintCaption(Point at, Color color, const TextOptions& options) const {
  if (IsPressed()) at = at + Point{1, 1};
  if (enabled) {
    PaintText(caption, at, color, options);
  } else {
    PaintDisabledText(caption, at, options);
  }
}

void CButtonBase::PaintMarkAndCaption(Cell off, bool on) const {
  const Point corner = GetScreenPos();
  PaintCell(off.Offset(0, IsPressed() ? 1 : on ? 2 : 0), {corner.x, corner.y, kCellSize, h});
  PaintCaption(corner + Point{kMarkCaptionLeft, (h - kTextHeight) / 2},
               CurrentStyle().interface.staticFontColor,
               {.maxWidth = std::max(w - kMarkCaptionLeft - (IsPressed() ? 1 : 0), 1)});
}

void CButtonBase::PaintCaptionFocus() const {
  const Point corner = GetScreenPos();
  PaintOutline({corner.x + kMarkFocusLeft, corner.y, w - kMarkFocusLeft, h},
               CurrentStyle().interface.focusFrameColor);
}

void CPushButton::Create(int left, int top, int width, int height, std::string_view text, CControl* parent,
                         CCommand command) {
  CButtonBase::Create(left, top, width, height, text, parent);
  clicked = false;
  playSound = active = true;
  onClick = std::move(command);
  JoinTabRing();
}

bool CPushButton::ProcessInput() {
  clicked = false;
  return (active && TrackPress()) || CControl::ProcessInput();
}

void CPushButton::OnRelease() {
  clicked = true;
  if (playSound) PlaySkinSound(SkinSound::MouseUp);
}

void CPushButton::Draw() {
  PaintThreeAcross(IsPressed() ? atlas::kPressedButton : atlas::kButton, ScreenRect());
  PaintCaption(GetScreenPos() + Point{w / 2, (h - kTextHeight) / 2}, CurrentStyle().interface.buttonFontColor,
               {.align = HAlign::Center, .maxWidth = w, .maxHeight = h});
  DrawChildren();
  if (HasFocus()) DrawFocusFrame();
}

void CCheckBox::Create(int left, int top, int width, int height, std::string_view text, CControl* parent) {
  CButtonBase::Create(left, top, width, height, text, parent);
  checked = false;
  JoinTabRing();
}

bool CCheckBox::ProcessInput() { return shown && (TrackPress() || CControl::ProcessInput()); }

void CCheckBox::OnRelease() {
  PlaySkinSound(SkinSound::MouseUp);
  checked = !checked;
}

void CCheckBox::Draw() {
  if (!shown) return;
  PaintMarkAndCaption(atlas::kCheckBox, checked);
  DrawChildren();
  if (HasFocus() && !caption.empty()) PaintCaptionFocus();
}

void CRadioButton::Create(int left, int top, int width, int height, std::string_view text, CControl* parent,
                          CRadioButton* groupPeer) {
  CButtonBase::Create(left, top, width, height, text, parent);
  selected = !groupPeer;
  group_.JoinAfter(groupPeer ? &groupPeer->group_ : nullptr);
  JoinTabRing();
}

void CRadioButton::ClearGroup() { SetSelected(-1); }

int CRadioButton::GetSelected() const {
  for (int steps = 0; steps < group_.Size(); ++steps) {
    if (group_.Step(steps).selected) return steps;
  }
  return -1;
}

void CRadioButton::SetSelected(int index) {
  for (int steps = 0; steps < group_.Size(); ++steps) group_.Step(steps).selected = steps == index;
}

bool CRadioButton::ProcessInput() { return TrackPress() || CControl::ProcessInput(); }

void CRadioButton::OnRelease() {
  PlaySkinSound(SkinSound::MouseUp);
  SetSelected(0);
}

void CRadioButton::Draw() {
  PaintMarkAndCaption(atlas::kRadioButton, selected);
  DrawChildren();
  if (HasFocus()) PaintCaptionFocus();
}

void CArrowButton::Create(int left, int top, int width, int height, CControl* parent, Cell picture,
                          bool silent) {
  CButtonBase::Create(left, top, width, height, "", parent);
  clicked = false;
  cell = picture;
  silent_ = silent;
  heldFrames_ = 0;
}

bool CArrowButton::ProcessInput() {
  clicked = false;
  if (!shown) return false;
  const bool taken = TrackPress();
  if (IsIdle()) heldFrames_ = 0;
  if (IsPressed()) ++heldFrames_;
  return taken || CControl::ProcessInput();
}

void CArrowButton::OnRelease() {
  clicked = true;
  if (!silent_) PlaySkinSound(SkinSound::MouseUp);
}

void CArrowButton::Draw() {
  PaintCell(cell.Offset(0, IsPressed() ? 1 : 0), ScreenRect());
  DrawChildren();
}

}  // namespace maravel
