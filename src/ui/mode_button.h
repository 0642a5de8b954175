// A button of the mode bar: an icon on a piece of the skin's frame, with a hotkey and a tool tip. At most
// one button of a ring is selected.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "foundation/device/input.h"
#include "ui/control.h"
#include "ui/paint.h"

namespace maravel {

class CModeButton : public CControl {
 public:
  struct Look {
    Cell off, on;       // Of the skin's frame picture.
    int iconSheet = 0;  // 0..5
    int icon = 0;       // 0..15, in reading order.
  };

  ~CModeButton() override;

  // Without a `ringPeer` it starts a ring, and is selected.
  void Create(int left, int top, int width, int height, std::string_view text, std::string_view hint,
              CControl* parent, CModeButton* ringPeer, Key hotkey, const Look& look);

  Key Hotkey() const { return hotkey_; }

  void ClearRing();
  // Selects it, or with `toggle` deselects it if it was selected; then calls onSelect.
  void Select(bool toggle);

  // Goes to x at once, and eases towards y unless it is to `snap`.
  void Animate(int toX, int toY, bool snap);

  using CControl::Draw;
  using CControl::ProcessInput;
  bool ProcessInput(bool hotkeysOn, bool mouseOn);
  // On the given cell of the frame picture, or with none on its own.
  void Draw(std::optional<Cell> frame);

  bool selected = false;
  std::function<void(bool selected)> onSelect;  // Starts the button's mode, or leaves it.

 private:
  friend void DrawModeButtonTip(std::span<const Rect> taken);
  enum class State { Idle, PressedOutside, Pressed };

  bool TrackMouse(bool mouseOn);
  void Click();

  State state_ = State::Idle;
  Look look_;
  std::string hint_;
  Key hotkey_{};
  float easedY_ = 0;
  RingLink<CModeButton> ring_{*this};
};

// Shows the caption and hint of the button that the pointer was on since the last call: at the bottom right,
// or above the windows and texts there that it would cover.
void DrawModeButtonTip(std::span<const Rect> taken);

}  // namespace maravel
