#include "ui/click_tracker.h"

#include <cstdlib>

#include "foundation/device/frame_timer.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

constexpr std::uint32_t kDoubleClickFrames = 15;
constexpr int kDragSlack = 6;  // Pixels, across plus down.

}  // namespace

void ClickTracker::Press() {
  pressPosition_ = Pointer.position;
  renamePending_ = false;
}

bool ClickTracker::HasMovedEnoughToDrag() const {
  const Point moved = Pointer.position - pressPosition_;
  return std::abs(moved.x) + std::abs(moved.y) > kDragSlack;
}

void ClickTracker::FirstClick() { lastClickFrame_ = FrameTimer.FrameCount(); }

bool ClickTracker::RepeatClick() {
  const bool isDouble = FramesSinceClick() < kDoubleClickFrames;
  lastClickFrame_ = isDouble ? 0 : FrameTimer.FrameCount();
  return isDouble;
}

bool ClickTracker::TakeDueRename() {
  if (!renamePending_ || FramesSinceClick() != kDoubleClickFrames) return false;
  renamePending_ = false;
  lastClickFrame_ = 0;
  return true;
}

std::uint32_t ClickTracker::FramesSinceClick() const { return FrameTimer.FrameCount() - lastClickFrame_; }

}  // namespace maravel
