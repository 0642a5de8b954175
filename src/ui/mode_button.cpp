#include "ui/mode_button.h"

#include "foundation/device/main_window.h"

namespace maravel {
namespace {

constexpr float kEaseRate = 0.2f;
constexpr int kIconsInRow = 4;

const CModeButton* hovered = nullptr;

UvRect IconUv(int icon) {
  constexpr float kSize = 1.0f / kIconsInRow;
  const float u = icon % kIconsInRow * kSize, v = icon / kIconsInRow * kSize;
  return {u, v, u + kSize, v + kSize};
}

}  // namespace

CModeButton::~CModeButton() {
  if (hovered == this) hovered = nullptr;
}

void CModeButton::Create(int left, int top, int width, int height, std::string_view text,
                         std::string_view hint, CControl* parent, CModeButton* ringPeer, Key hotkey,
                         const Look& look) {
  CControl::Create(left, top, width, height, text, parent);
  state_ = State::Idle;
  look_ = look;
  hint_ = hint;
  hotkey_ = hotkey;
  easedY_ = static_cast<float>(top);
  selected = !ringPeer;
  ring_.JoinAfter(ringPeer ? &ringPeer->ring_ : nullptr);
}

void CModeButton::ClearRing() {
  for (CModeButton* button : ring_.Members()) button->selected = false;
}

void CModeButton::Select(bool toggle) {
  if (!selected) {
    ClearRing();
    selected = true;
  } else if (toggle) {
    selected = false;
  }
  if (onSelect) onSelect(selected);
}

void CModeButton::Animate(int toX, int toY, bool snap) {
  easedY_ = Lerp(easedY_, static_cast<float>(toY), snap ? 1 : kEaseRate);
  x = toX;
  y = RoundToInt(easedY_);
}

bool CModeButton::ProcessInput(bool hotkeysOn, bool mouseOn) {
  if (TrackMouse(mouseOn)) return true;
  if (hotkeysOn && IsKeyPressed(hotkey_) && !IsModifierDown()) {
    Click();
    return true;
  }
  return CControl::ProcessInput();
}

bool CModeButton::TrackMouse(bool mouseOn) {
  const bool hit = mouseOn && IsUnderPointer();
  if (hit) hovered = this;
  if (hit && IsButtonPressed(MouseButton::Left)) {
    PlaySkinSound(SkinSound::MouseDown);
  } else if (state_ == State::Idle) {
    return false;
  }
  if (IsButtonDown(MouseButton::Left)) {
    state_ = hit ? State::Pressed : State::PressedOutside;
    return true;
  }
  state_ = State::Idle;
  if (hit) Click();
  return false;
}

void CModeButton::Click() {
  PlaySkinSound(SkinSound::MouseUp);
  Select(true);
}

void CModeButton::Draw(std::optional<Cell> frame) {
  const auto& style = CurrentStyle().frame;
  const Rect area = ScreenRect();
  PaintPicture(style.picture.texture.get(), frame.value_or(selected ? look_.on : look_.off).Uv(), area);
  if (state_ == State::Pressed) return;
  const int shift = selected ? 1 : 0;
  PaintPicture(style.icons.at(look_.iconSheet).texture.get(), IconUv(look_.icon),
               {area.x + shift, area.y + shift, w, h});
}

void DrawModeButtonTip() {
  if (!hovered) return;
  constexpr TextOptions kOptions{.align = HAlign::Right, .shadow = kBlack};
  PaintText(hovered->caption, ScreenSize() - Point{36, 32}, kWhite, kOptions);
  PaintText(hovered->hint_, ScreenSize() - Point{36, 16}, kWhite, kOptions);
  hovered = nullptr;
}

}  // namespace maravel
