/*
 * Blends the wind linearly between two random vectors over a random period, and draws a new goal
 * when the period runs out. Advance() publishes before it counts, so the globals hold the wind
 * from before its frames passed. The old goal becomes the new start, which keeps the blend
 * continuous.
 */
#include "layout/wind.h"

#include "foundation/core/random.h"
#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "plugin/world.h"

namespace maravel {
namespace {

constexpr float kStrongestWind = 0.5f;  // Metres a frame.
constexpr int kFramesPerHour = 60 * 60 * kFramesPerSecond;
constexpr int kShortestPeriod = 12 * kFramesPerHour, kLongestPeriod = 48 * kFramesPerHour;

// One draw has too few values for the frames of a day and a half.
int RandomBelow(int count) {
  // Two draws act as two digits of one number. If a draw had 10 values, 3 and 7 would make 37 of
  // 100, and a count of 50 would give 18.
  constexpr std::int64_t kValues = kRandomMax + 1;
  const std::int64_t high = Random();
  const std::int64_t low = Random();
  return static_cast<int>((high * kValues + low) * count / (kValues * kValues));
}

}  // namespace

LayoutWind::LayoutWind() {
  // The second call moves the first goal into from_, so both ends are random.
  NewWindTarget();
  NewWindTarget();
}

void LayoutWind::NewWindTarget() {
  const float angle = RandomFraction() * kTwoPi;
  float strength = kStrongestWind * RandomFraction();
  strength *= RandomFraction();  // Calm days are the common ones.
  from_ = to_;
  to_ = Vector3{std::sin(angle), 0, std::cos(angle)} * strength;
  elapsed_ = 0;
  period_ = kShortestPeriod + RandomBelow(kLongestPeriod - kShortestPeriod);
}

void LayoutWind::Advance(int frames) {
  WindVector = Lerp(from_, to_, static_cast<float>(elapsed_) / static_cast<float>(period_));
  // When Normalize gives the zero vector, the last direction stays in force.
  if (const Vector3 direction = Normalize(WindVector); direction != Vector3{}) WindDirection = direction;

  // Surplus frames are dropped: with 10 left, a step of 25 starts the next period at 0.
  if (frames < period_ - elapsed_) {
    elapsed_ += frames;
  } else {
    NewWindTarget();
  }
}

void LayoutWind::Read(DataReader& in) {
  in.Begin("Wind");
  in.Read("Dir1", from_);
  in.Read("Dir2", to_);
  in.Read("Count", elapsed_);
  in.Read("Time", period_);
  in.End();
  // Advance() divides by the period, so it must not be 0.
  if (period_ <= 0) NewWindTarget();
  elapsed_ = std::clamp(elapsed_, 0, period_);
}

void LayoutWind::Write(DataWriter& out) const {
  out.Begin("Wind");
  out.Write("Dir1", from_);
  out.Write("Dir2", to_);
  out.Write("Count", elapsed_);
  out.Write("Time", period_);
  out.End();
}

}  // namespace maravel
