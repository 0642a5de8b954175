#include "ui/control.h"

#include "ui/key_repeat.h"
#include "ui/paint.h"
#include "ui/pointer.h"
#include "ui/text_edit.h"

namespace maravel {
namespace {

KeyRepeat tabRepeat;

}  // namespace

CControl::~CControl() {
  if (parent_) parent_->RemoveChild(this);
  for (CControl* child : children_) child->parent_ = nullptr;
  LeaveTabRing();
  if (KeyboardFocus == this) KeyboardFocus = nullptr;
  if (DropClaim == this) DropClaim = nullptr;
}

void CControl::Create(int left, int top, int width, int height, std::string_view text, CControl* parent) {
  x = left;
  y = top;
  w = width;
  h = height;
  caption = text;
  enabled = shown = true;
  if (parent) parent->AddChild(this);
}

void CControl::SetSize(int width, int height) {
  w = width;
  h = height;
}

void CControl::Activate(bool playSound) {
  KeyboardFocus = FocusRoot();
  if (playSound) PlaySkinSound(SkinSound::MouseDown);
  for (CControl* control = this; control->parent_; control = control->parent_) {
    auto& siblings = control->parent_->children_;
    const auto place = std::find(siblings.begin(), siblings.end(), control);
    std::rotate(siblings.begin(), place, place + 1);
  }
}

bool CControl::ProcessInput() { return shown && ProcessChildren(); }

void CControl::Draw() {
  if (shown) DrawChildren();
}

// Both walk a copy: a child may come to the front, or run a command that removes another.
bool CControl::ProcessChildren() {
  for (CControl* child : std::vector(children_)) {
    if (HasChild(child) && child->ProcessInput()) return true;
  }
  return false;
}

void CControl::DrawChildren() {
  for (CControl* child : std::vector(children_.rbegin(), children_.rend())) {
    if (HasChild(child)) child->Draw();
  }
}

bool CControl::HasChild(const CControl* control) const {
  return std::find(children_.begin(), children_.end(), control) != children_.end();
}

void CControl::AddChild(CControl* child) {
  if (child->parent_ == this) return;
  if (child->parent_) child->parent_->RemoveChild(child);
  child->parent_ = this;
  children_.push_back(child);
}

void CControl::AppendSibling(CControl* control) {
  if (parent_) parent_->AddChild(control);
}

void CControl::RemoveChild(CControl* child) {
  if (std::erase(children_, child) > 0) child->parent_ = nullptr;
}

void CControl::JoinTabRing() {
  LeaveTabRing();
  if (FocusRoot()) return;
  tabRing_.JoinAfter(TabRingHead ? &TabRingHead->tabRing_ : nullptr);
  TabRingHead = this;
}

void CControl::LeaveTabRing() {
  if (TabRingHead == this) TabRingHead = tabRing_.Size() > 1 ? &tabRing_.Step(-1) : nullptr;
  tabRing_.Leave();
}

CControl* CControl::FocusRoot() {
  if (tabRing_.IsJoined()) return this;
  return parent_ ? parent_->FocusRoot() : nullptr;
}

CControl* CControl::FindFocusRoot() {
  if (tabRing_.IsJoined()) return this;
  for (CControl* child : children_) {
    if (CControl* const found = child->FindFocusRoot()) return found;
  }
  return nullptr;
}

CControl& CControl::NextTabStop(int direction) {
  for (int steps = 1; steps < tabRing_.Size(); ++steps) {
    CControl& member = tabRing_.Step(steps * direction);
    if (member.enabled && member.IsVisible()) return member;
  }
  return *this;
}

bool CControl::HasFocus() const { return KeyboardFocus == this; }

Point CControl::GetScreenPos() const { return Point{x, y} + (parent_ ? parent_->GetScreenPos() : Point{}); }

Rect CControl::ScreenRect() const {
  const Point corner = GetScreenPos();
  return {corner.x, corner.y, w, h};
}

bool CControl::IsVisible() const { return shown && (!parent_ || parent_->IsVisible()); }

bool CControl::IsUnderPointer() const { return HitTest(Pointer.position); }

void CControl::DrawFocusFrame() const {
  PaintOutline(ScreenRect(), CurrentStyle().interface.focusFrameColor);
}

void CycleTabFocus() {
  SuspendHiddenTextEditing();
  if (KeyboardFocus && !IsAltDown() && tabRepeat.Fires(Key::Tab)) {
    KeyboardFocus->NextTabStop(IsShiftDown() ? -1 : 1).Activate(true);
  }
  DropClaim = nullptr;
}

}  // namespace maravel
