/*
 * Moves, resizes and paints a framed window. ProcessInput offers the input to the content, then to
 * a drag under way, then to a new press, and to the close box last. BeginDrag keeps the rectangle
 * and the pointer as they were at the press, and ContinueDrag works from those, so that clamped or
 * rounded steps do not add up. Resizing ends in SetSize, which moves the close box and tells the
 * listener.
 */
#include "ui/window.h"

#include "foundation/core/scoped_value.h"
#include "foundation/core/settings.h"
#include "foundation/device/input.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

constexpr int kTitleHeight = kCellSize;
constexpr int kEdgeWidth = 4;
constexpr int kShadowOffset = 4;
constexpr Color kFadedFrame = 0x80FFFFFF;

// -1 within the near edge of a side, 1 within the far one.
int EdgeAt(int offset, int length) {
  // With a length of 100, offsets up to 3 give -1 and those from 96 give 1. In a length too short
  // for both strips the near edge wins.
  return offset < kEdgeWidth ? -1 : offset >= length - kEdgeWidth ? 1 : 0;
}

CursorShape CursorFor(Point edges) {
  if (edges.x == 0) return edges.y == 0 ? CursorShape::Normal : CursorShape::ResizeNS;
  if (edges.y == 0) return CursorShape::ResizeWE;
  // Equal signs are the top left and bottom right corners, which share a diagonal.
  return edges.x == edges.y ? CursorShape::ResizeNWSE : CursorShape::ResizeNESW;
}

// Along one axis. The other edge stays where it is.
void DragEdge(int edge, int& position, int& length, int wanted, int least, int most) {
  if (edge == 0) return;
  const int allowed = std::min(std::max(wanted, least), most);
  // Needs the old length, so it comes before the assignment. From 50 with a length of 100,
  // shrinking to 80 moves the near edge to 70, and the far one stays at 150.
  if (edge < 0) position += length - allowed;
  length = allowed;
}

}  // namespace

void CWindow::Create(int left, int top, int width, int height, std::string_view text, CControl* parent,
                     bool withCloseBox) {
  CControl::Create(left, top, width, height, text, parent);
  drag_.reset();
  minSize_ = maxSize_ = {};
  frameColor = kWhite;
  if (withCloseBox) {
    closeBox.Create(w - kCellSize, 0, kCellSize, kCellSize, this, atlas::kClose, false);
  } else {
    RemoveChild(&closeBox);
  }
}

void CWindow::SetSizeLimits(int minW, int minH, int maxW, int maxH, CResizeListener listener) {
  minSize_ = {minW, minH};
  maxSize_ = {maxW, maxH};
  resizeListener_ = std::move(listener);
}

void CWindow::SetSize(int width, int height) {
  CControl::SetSize(width, height);
  closeBox.x = w - kCellSize;
  if (resizeListener_) resizeListener_(w, h);
}

void CWindow::UpdateHover() { frameColor = IsUnderPointer() ? kWhite : kFadedFrame; }

bool CWindow::ProcessInput() {
  if (!shown) {
    // Its ProcessInput does not run while the window is hidden, so an old click would wait here
    // for the owner to read.
    closeBox.clicked = false;
    return false;
  }
  if (ProcessContent() || OnKeyInput()) return true;

  if (drag_ && MouseButtonState(MouseButton::Left) == PressState::Held) {
    ContinueDrag();
    return true;
  }
  // The button is no longer held, so the window stays where the drag left it.
  drag_.reset();

  if (IsUnderPointer() && TakePress()) return true;
  return ProcessCloseBox();
}

// The close box has its turn later, after the resizing edges that cross it.
bool CWindow::ProcessContent() {
  const ScopedValue hidden(closeBox.shown, false);
  return ProcessChildren();
}

// The parent tells whether there is a close box, since Create takes it out of the children when
// none is wanted.
bool CWindow::ProcessCloseBox() { return closeBox.Parent() == this && closeBox.ProcessInput(); }

Point CWindow::EdgesUnderPointer() const {
  const Point offset = Pointer.position - GetScreenPos();
  return {maxSize_.x != 0 ? EdgeAt(offset.x, w) : 0, maxSize_.y != 0 ? EdgeAt(offset.y, h) : 0};
}

// With the pointer inside the window.
bool CWindow::TakePress() {
  const bool leftPressed = IsButtonPressed(MouseButton::Left);
  if (!leftPressed && IsButtonPressed(MouseButton::Right)) {
    Pointer.Claim(CursorShape::Normal);
    ActivateContent();
    return true;
  }

  const Point edges = EdgesUnderPointer();
  // Claimed without a press too, so that the cursor shows beforehand what a press would drag.
  Pointer.Claim(CursorFor(edges));
  if (!leftPressed) return false;

  // Edges come before the title and the content, so a press in a corner of the close box that an
  // edge crosses resizes the window. Elsewhere in the title the close box is asked first, and only
  // a press that it leaves moves the window.
  if (edges != Point{}) {
    BeginDrag(edges);
  } else if (Pointer.position.y >= GetScreenPos().y + kTitleHeight) {
    ActivateContent();
  } else if (!ProcessCloseBox()) {
    BeginDrag({});
  }
  return true;
}

void CWindow::BeginDrag(Point edges) {
  drag_ = Drag{edges, {x, y, w, h}, Pointer.position};
  ActivateContent();
}

void CWindow::ContinueDrag() {
  const auto [edges, start, grabbed] = *drag_;
  const Point moved = Pointer.position - grabbed;
  Pointer.Claim(CursorFor(edges));
  if (edges == Point{}) {
    x = start.x + moved.x;
    y = start.y + moved.y;
    return;
  }
  // The sign of the edge turns the movement into growth: the left edge pulled by -10 gives -1 *
  // -10, a width 10 larger.
  DragEdge(edges.x, x, w, start.width + edges.x * moved.x, minSize_.x, maxSize_.x);
  DragEdge(edges.y, y, h, start.height + edges.y * moved.y, minSize_.y, maxSize_.y);
  // The sizes are already set; this moves the close box and calls the listener.
  SetSize(w, h);
}

// A window with nothing to focus still comes to the front.
void CWindow::ActivateContent() {
  CControl* const content = FindFocusRoot();
  (content ? content : this)->Activate(true);
}

Rect CWindow::DrawnArea() const {
  const Rect area = ScreenRect();
  const int shadow = CurrentSettings.windowShadow ? kShadowOffset : 0;
  return {area.x, area.y, area.width + shadow, area.height + shadow};
}

std::vector<Rect> WindowAreas(const CControl& screen) {
  std::vector<Rect> areas;
  for (const CControl* const child : screen.Children()) {
    const auto* const window = dynamic_cast<const CWindow*>(child);
    if (window && window->IsVisible()) areas.push_back(window->DrawnArea());
  }
  return areas;
}

void CWindow::Draw() {
  if (!shown) return;
  const Rect area = ScreenRect();
  if (CurrentSettings.windowShadow) {
    // Half the frame's alpha, so that the shadow fades with the frame: 128 gives 64.
    PaintNinePieces(atlas::kWindow, {area.x + kShadowOffset, area.y + kShadowOffset, w, h},
                    WithAlpha(kBlack, AlphaOf(frameColor) / 2));
  }
  PaintNinePieces(atlas::kWindow, area, frameColor);
  PaintText(caption, {area.x + w / 2, area.y + (kTitleHeight - kTextHeight) / 2},
            CurrentStyle().interface.titleBarFontColor, {.align = HAlign::Center, .maxWidth = w - kCellSize});
  DrawChildren();
  DrawOverlay();
}

}  // namespace maravel
