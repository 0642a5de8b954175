/*
 * Runs the buttons of the mode bar: mouse and hotkey both end in Click, which selects within the
 * ring and calls onSelect. Mouse tracking also notes the button under the pointer in `hovered`,
 * shared by all buttons. DrawModeButtonTip shows that button's texts and clears the note, so input
 * has to be processed again before the next tip can appear.
 */
#include "ui/mode_button.h"

#include <algorithm>

#include "foundation/device/main_window.h"
#include "ui/overlay_areas.h"

namespace maravel {
namespace {

// The share of the remaining way covered by each call: from 0 towards 100 it goes 20, 36, 48.8.
constexpr float kEaseRate = 0.2f;
constexpr int kIconsInRow = 4;

const CModeButton* hovered = nullptr;

UvRect IconUv(int icon) {
  constexpr float kSize = 1.0f / kIconsInRow;
  // The integer division and remainder come before the scaling: icon 6 is column 2, row 1, so u is
  // 0.5 and v 0.25.
  const float u = icon % kIconsInRow * kSize, v = icon / kIconsInRow * kSize;
  return {u, v, u + kSize, v + kSize};
}

}  // namespace

CModeButton::~CModeButton() {
  // Otherwise the next tip would read a destroyed button.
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

// Selecting a button that is already selected, without `toggle`, still calls onSelect(true). The
// buttons that lose their selection to this one get no call.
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
  // The fraction is kept apart from `y`: near the goal a step is less than half a pixel, and
  // rounding it away each time would stop the button short.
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

// A press must begin on the button. Dragging off and back switches between the two pressed states,
// and only a release on the button clicks. True means that the button is held and keeps the input.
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
  // While held down, the button shows its frame without the icon.
  if (state_ == State::Pressed) return;
  const int shift = selected ? 1 : 0;
  PaintPicture(style.icons.at(look_.iconSheet).texture.get(), IconUv(look_.icon),
               {area.x + shift, area.y + shift, w, h});
}

void DrawModeButtonTip(std::span<const Rect> taken) {
  if (!hovered) return;
  constexpr TextOptions kOptions{.align = HAlign::Right, .shadow = kBlack};
  const int right = ScreenWidth - 36;
  const Rect caption = TextArea(hovered->caption, {right, 0}, kOptions);
  const Rect hint = TextArea(hovered->hint_, {right, 0}, kOptions);
  const int left = std::min(caption.x, hint.x);
  // Tests the block that holds both lines, from the caption's top to the hint's bottom.
  const auto clear = [&](int top, int step) {
    const Rect area{left, top, right - left, step + hint.height};
    return std::ranges::none_of(taken, [&](Rect thing) { return thing.Overlaps(area); });
  };
  // At the bottom right; else as low as it is clear of the windows and texts there, its lines as far apart
  // as they would be there, or closer; else over them after all.
  struct Place {
    int top, step;
  };
  const Place usual{ScreenHeight - 32, 16};
  std::optional<Place> place;
  if (clear(usual.top, usual.step)) place = usual;
  for (const int step : {usual.step, caption.height}) {
    // Searches upwards pixel by pixel, first with the usual spacing, then with the lines closer.
    // The first clear place ends both loops.
    for (int y = ScreenHeight - step - hint.height; !place && y >= 0; --y) {
      if (clear(y, step)) place = Place{y, step};
    }
  }
  const auto [top, step] = place.value_or(usual);
  PaintOverlayText(hovered->caption, {right, top}, kWhite, kOptions);
  PaintOverlayText(hovered->hint_, {right, top + step}, kWhite, kOptions);
  hovered = nullptr;
}

}  // namespace maravel
