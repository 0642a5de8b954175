/*
 * Keeps a running deadline rather than a fixed sleep, so a short delay is made up by the frames
 * after it. WaitFrame feeds the clock to FinishFrame and sleeps for what it returns; with pacing
 * off, frames are still counted.
 */
#include "foundation/device/frame_timer.h"

#include <algorithm>

#include "platform/system/clock.h"

namespace maravel {
namespace {

constexpr std::uint32_t kPeriod = 33;
constexpr int kFramesInMeasurement = 15;

// A frame that is later than this many periods is not caught up with.
constexpr std::uint32_t kMostPeriodsBehind = 4;

}  // namespace

void CFrameTimer::Init(std::uint32_t now) {
  *this = {};
  deadline_ = measuredSince_ = now;
}

std::uint32_t CFrameTimer::FinishFrame(std::uint32_t now) {
  MeasureRate(now);
  ++frameCount_;

  // After Init at 1000, a frame ending at 1010 moves the deadline to 1033 and returns 23. Unsigned
  // subtraction stays right when the millisecond count wraps.
  const std::uint32_t elapsed = now - deadline_, period = NextPeriod();
  deadline_ = elapsed < kMostPeriodsBehind * period ? deadline_ + period : now - period;
  return elapsed < period ? period - elapsed : 0;
}

void CFrameTimer::MeasureRate(std::uint32_t now) {
  if (++framesMeasured_ < kFramesInMeasurement) return;
  // The lower bound of 1 avoids a division by zero when 15 frames end within one millisecond.
  framesPerSecond_ = 1000.0f * kFramesInMeasurement / std::max<std::uint32_t>(now - measuredSince_, 1);
  measuredSince_ = now;
  framesMeasured_ = 0;
}

// Three frames take exactly 100 ms.
std::uint32_t CFrameTimer::NextPeriod() {
  thirdFrame_ = (thirdFrame_ + 1) % 3;
  return thirdFrame_ == 0 ? kPeriod + 1 : kPeriod;
}

void WaitFrame() { WaitMilliseconds(FrameTimer.FinishFrame(GetMilliseconds())); }

void WaitMilliseconds(std::uint32_t duration) {
  if (PaceFrames && duration > 0) SleepMilliseconds(duration);
}

}  // namespace maravel
