// The base of every widget: a tree of rectangles that take input front to back and draw back to front,
// and the keyboard focus with its Tab ring. No link owns anything: controls are members of their screen or
// box, and may be destroyed in any order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"
#include "ui/ring.h"

namespace maravel {

class CControl {
 public:
  CControl() = default;
  CControl(const CControl&) = delete;
  CControl& operator=(const CControl&) = delete;
  virtual ~CControl();

  // Like every Create of the kit, it may be called again to rebuild a control.
  void Create(int left, int top, int width, int height, std::string_view text, CControl* parent);

  virtual void SetSize(int width, int height);

  // Gives the focus to FocusRoot(), even when that is null, and comes to the front with all its ancestors.
  virtual void Activate(bool playSound);

  // Both deal with this control and its children only; siblings are the parent's business. The defaults
  // pass on to the children when the control is shown. True means that the frame's input is used up.
  virtual bool ProcessInput();
  virtual void Draw();

  // Takes the child from its old parent and puts it behind the others.
  void AddChild(CControl* child);
  void AppendSibling(CControl* control);
  void RemoveChild(CControl* child);
  CControl* Parent() const { return parent_; }
  const std::vector<CControl*>& Children() const { return children_; }  // Topmost first.

  // Joins the ring of TabRingHead, unless an ancestor is a member and so takes the focus on its behalf.
  // A compound control therefore joins before it creates its parts.
  void JoinTabRing();
  // The nearest ring member among this control and its ancestors.
  CControl* FocusRoot();
  // The first ring member among this control and its descendants.
  CControl* FindFocusRoot();
  bool HasFocus() const;

  Point GetScreenPos() const;
  Rect ScreenRect() const;
  bool IsVisible() const;
  bool HitTest(Point point) const { return ScreenRect().Contains(point); }
  bool IsUnderPointer() const;
  void DrawFocusFrame() const;

  int x = 0, y = 0;  // Relative to the parent.
  int w = 0, h = 0;
  bool enabled = true;
  // Hides the children. Only windows, check boxes, group boxes and labels also hide themselves.
  bool shown = true;
  std::string caption;

 protected:
  // Whatever `shown` says.
  bool ProcessChildren();
  void DrawChildren();

 private:
  friend void CycleTabFocus();

  bool HasChild(const CControl* control) const;
  void LeaveTabRing();
  CControl& NextTabStop(int direction);

  CControl* parent_ = nullptr;
  std::vector<CControl*> children_;
  RingLink<CControl> tabRing_{*this};
};

// Each of these becomes null, or for the head the member before it, when its control is destroyed.
inline CControl* KeyboardFocus = nullptr;
// The newest ring member. A screen clears it before it builds its controls, to give them a ring of their own.
inline CControl* TabRingHead = nullptr;
// The control that will take what is being dragged, if it is dropped in this frame.
inline CControl* DropClaim = nullptr;

// Once a frame, before the input: moves the focus on Tab and Shift+Tab, and clears DropClaim.
void CycleTabFocus();

}  // namespace maravel
