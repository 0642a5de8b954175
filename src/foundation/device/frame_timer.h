// Paces the program at 30 frames a second, and counts the frames for caches, blinking and time-outs.
#pragma once

#include <cstdint>

namespace maravel {

class CFrameTimer {
 public:
  // Starts afresh at `now`, in milliseconds.
  void Init(std::uint32_t now);

  // Counts a frame that ends at `now`, and returns the milliseconds until the next one is due.
  std::uint32_t FinishFrame(std::uint32_t now);

  // Starts at 30, so that 0 can mean "never".
  std::uint32_t FrameCount() const { return frameCount_; }

  // Measured over the last half second.
  float FramesPerSecond() const { return framesPerSecond_; }

 private:
  void MeasureRate(std::uint32_t now);
  std::uint32_t NextPeriod();

  int framesMeasured_ = 0;
  int thirdFrame_ = 0;
  std::uint32_t deadline_ = 0;
  std::uint32_t measuredSince_ = 0;
  float framesPerSecond_ = 30;
  std::uint32_t frameCount_ = 30;
};

inline CFrameTimer FrameTimer;

// Off, WaitFrame never sleeps: for tests and benchmarks.
inline bool PaceFrames = true;

// Ends a frame: counts it, and sleeps until the next is due.
void WaitFrame();

// A pause for the sake of the eye or the ear. Without pacing there is none.
void WaitMilliseconds(std::uint32_t duration);

}  // namespace maravel
