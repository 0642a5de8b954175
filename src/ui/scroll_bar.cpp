/*
 * Keeps a page of rows within a range and maps it to a thumb on the track between two arrow
 * buttons. ScrollTo does the limiting for the arrows, the wheel, paging and dragging alike. A
 * press on the track starts either a grab of the thumb or paging, TakeHold carries it on while the
 * button is held, and the first frame without a hold ends it.
 */
#include "ui/scroll_bar.h"

#include <algorithm>
#include <cstdlib>

#include "ui/key_repeat.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

constexpr int kWheelRows = 3;
constexpr int kShortestThumb = 4;
constexpr int kThumbReach = 100;  // Dragged further aside than this, the thumb snaps back.

bool ArrowFires(const CArrowButton& arrow) {
  return arrow.HeldFrames() == 1 || arrow.HeldFrames() > kRepeatDelay;
}

}  // namespace

void CScrollBar::Create(int left, int top, int width, int height, CControl* parent) {
  CControl::Create(left, top, width, height, {}, parent);
  position_ = 0;
  page_ = range_ = 1;
  grab_.reset();
  pageDirection_ = 0;
  up_.Create(0, 0, w, kCellSize, this, atlas::kUpArrow, true);
  down_.Create(0, h - kCellSize, w, kCellSize, this, atlas::kDownArrow, true);
}

void CScrollBar::SetSize(int width, int height) {
  CControl::SetSize(width, height);
  down_.y = h - kCellSize;
}

// The upper limit is applied first: with 5 rows and a page of 10 it is -5, which max then raises
// to 0.
void CScrollBar::ScrollTo(int position) { position_ = std::max(0, std::min(position, range_ - page_)); }

void CScrollBar::SetPage(int rows) {
  page_ = std::max(rows, 1);
  ScrollTo(position_);
}

void CScrollBar::SetRange(int rows) {
  range_ = std::max(rows, 1);
  ScrollTo(position_);
}

// With a page of 10 at position 0, row 14 gives the limits 5 and 14, so the position becomes 5 and
// the row is the last one visible.
void CScrollBar::ScrollIntoView(int row) { ScrollTo(std::clamp(position_, row - page_ + 1, row)); }

bool CScrollBar::FollowWheel() {
  const int wheel = GetMouseWheel();
  if (wheel != 0) ScrollTo(position_ + (wheel < 0 ? kWheelRows : -kWheelRows));
  return wheel != 0;
}

Rect CScrollBar::Track() const {
  const Point corner = GetScreenPos();
  return {corner.x, corner.y + kCellSize, w, h - 2 * kCellSize};
}

Rect CScrollBar::Thumb() const {
  Rect thumb = Track();
  if (page_ >= range_) return thumb;
  const int track = thumb.height;
  // On a track of 200, a page of 10 out of 40 rows gives a thumb of 50, and position 15 moves it
  // down by 150 * 15 / 30 = 75. The early return above keeps the divisor positive.
  thumb.height = std::min(std::max(page_ * track / range_, kShortestThumb), track);
  thumb.y += (track - thumb.height) * position_ / (range_ - page_);
  return thumb;
}

int CScrollBar::RowUnderPointer() const {
  const Rect track = Track();
  return (Pointer.position.y - track.y) * range_ / track.height;
}

bool CScrollBar::ProcessInput() {
  RepeatArrows();
  const bool held = MouseButtonState(MouseButton::Left) == PressState::Held;
  // The height test also keeps RowUnderPointer from dividing by zero during a drag.
  if (held && Track().height > 0) return TakeHold() || CControl::ProcessInput();
  grab_.reset();
  pageDirection_ = 0;
  return TakePress() || CControl::ProcessInput();
}

void CScrollBar::RepeatArrows() {
  if (ArrowFires(up_)) ScrollTo(position_ - 1);
  if (ArrowFires(down_)) ScrollTo(position_ + 1);
}

bool CScrollBar::TakePress() {
  if (!IsButtonPressed(MouseButton::Left) || !Track().Contains(Pointer.position)) return false;
  const Rect thumb = Thumb();
  if (thumb.Contains(Pointer.position)) {
    grab_ = Grab{position_, RowUnderPointer()};
  } else {
    pageDirection_ = Pointer.position.y < thumb.y ? -1 : 1;
    pageFrames_ = 1;
    ScrollTo(position_ + pageDirection_ * page_);
  }
  Activate(true);
  return true;
}

bool CScrollBar::TakeHold() {
  const Point pointer = Pointer.position;
  const Rect thumb = Thumb();
  if (grab_) {
    const bool inReach = std::abs(pointer.x - (thumb.x + w / 2)) <= kThumbReach;
    // Counts from the state at the press, so rounding does not add up over the frames. Grabbed at
    // position 8 over row 10, the thumb goes to position 13 when the pointer is over row 15.
    ScrollTo(grab_->position + (inReach ? RowUnderPointer() - grab_->row : 0));
    return true;
  }
  if (pageDirection_ == 0) return false;

  const bool thumbHasYetToArrive = pageDirection_ < 0 ? pointer.y < thumb.y : pointer.y >= thumb.Bottom();
  // TakePress has turned the first page. After the delay another follows in each frame, until the
  // thumb reaches the pointer.
  if (Track().Contains(pointer) && thumbHasYetToArrive && ++pageFrames_ > kRepeatDelay) {
    ScrollTo(position_ + pageDirection_ * page_);
  }
  return true;
}

void CScrollBar::Draw() {
  const Rect track = Track();
  if (track.height > 0) {
    // The halves meet under the thumb, whose rounded corners let the track show through.
    const Rect thumb = Thumb();
    const int middle = thumb.y + thumb.height / 2;
    const auto cell = [&](int side) {
      return pageDirection_ == side ? atlas::kPagingTrack : atlas::kScrollTrack;
    };
    PaintCell(cell(-1), {track.x, track.y, w, middle - track.y});
    PaintCell(cell(1), {track.x, middle, w, track.Bottom() - middle});
    PaintThreeDown(atlas::kScrollThumb, thumb);
  }
  DrawChildren();
}

}  // namespace maravel
