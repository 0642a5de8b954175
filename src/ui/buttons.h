// Push buttons, check boxes, radio buttons and the small arrow buttons. An owner either reads their public
// state after the frame's input, or gives them a command, which runs during it.
#pragma once

#include "ui/command.h"
#include "ui/control.h"
#include "ui/paint.h"

namespace maravel {

// Goes down under the left button, or under Enter or Space when it has the focus, and acts on the release.
class CButtonBase : public CControl {
 public:
  bool IsPressed() const { return state_ == State::Pressed; }

  CCommand onClick;  // Runs after the button's own state has changed.

 protected:
  void Create(int left, int top, int width, int height, std::string_view text, CControl* parent);

  // True when the input is used up. A release leaves it, so that the owner sees the click in this frame.
  bool TrackPress();
  bool IsIdle() const { return state_ == State::Idle; }
  void CancelPress() { state_ = State::Idle; }
  virtual void OnRelease() = 0;

  void PaintCaption(Point at, Color color, const TextOptions& options) const;
  // The look of a check box or radio button.
  void PaintMarkAndCaption(Cell off, bool on) const;
  void PaintCaptionFocus() const;

 private:
  enum class State { Idle, PressedOutside, Pressed };

  State state_ = State::Idle;
};

class CPushButton : public CButtonBase {
 public:
  void Create(int left, int top, int width, int height, std::string_view text, CControl* parent,
              CCommand command = {});

  bool ProcessInput() override;
  void Draw() override;

  bool clicked = false;  // From the release until the button's next ProcessInput.
  bool playSound = true;
  bool active = true;  // Otherwise it ignores input without looking disabled.

 private:
  void OnRelease() override;
};

class CCheckBox : public CButtonBase {
 public:
  void Create(int left, int top, int width, int height, std::string_view text, CControl* parent);

  bool ProcessInput() override;
  void Draw() override;

  bool checked = false;

 private:
  void OnRelease() override;
};

class CRadioButton : public CButtonBase {
 public:
  // Follows `groupPeer` in its group. Without one it starts a group, and is selected.
  void Create(int left, int top, int width, int height, std::string_view text, CControl* parent,
              CRadioButton* groupPeer);

  void ClearGroup();
  // Both count from this button, round the group. -1 stands for none.
  int GetSelected() const;
  void SetSelected(int index);

  bool ProcessInput() override;
  void Draw() override;

  bool selected = false;

 private:
  void OnRelease() override;

  RingLink<CRadioButton> group_{*this};
};

// A scroll arrow, an expand box or a close box. It is no Tab stop, and takes no keys.
class CArrowButton : public CButtonBase {
 public:
  void Create(int left, int top, int width, int height, CControl* parent, Cell picture, bool silent);

  // Frames for which it has been down, that of the press included; 0 while the pointer has strayed.
  int HeldFrames() const { return IsPressed() ? heldFrames_ : 0; }

  bool ProcessInput() override;
  void Draw() override;

  bool clicked = false;  // As for a push button.
  Cell cell;

 private:
  void OnRelease() override;

  bool silent_ = false;
  int heldFrames_ = 0;
};

}  // namespace maravel
