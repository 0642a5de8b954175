/*
 * Computes speed changes and braking limits without state, converting km/h to metres a step and
 * back through kMetreAStep.
 */
#include "layout/train/speed_law.h"

#include <algorithm>
#include <cmath>

namespace maravel {
namespace {

// Full from a standstill, and half of it at top speed.
float AccelerationAt(float speed, const TrainPerformance& performance) {
  if (performance.maxVelocity <= 0) return 0;
  // The share is 1 at rest, 0.75 at half of top speed and 0.5 at top speed.
  const float share = (performance.maxVelocity - speed) * 0.5f / performance.maxVelocity + 0.5f;
  return std::max(share * performance.maxAcceleration, 0.0f);
}

}  // namespace

float SpeedToward(float speed, float target, const TrainPerformance& performance) {
  const bool opposed = (speed > 0 && target < 0) || (speed < 0 && target > 0);
  // An opposed target counts as 0, so the train stops before it turns.
  const float present = std::abs(speed), wanted = opposed ? 0 : std::abs(target);
  if (present > wanted) {
    return speed - std::copysign(std::min(performance.maxDeceleration, present - wanted), speed);
  }
  return speed + std::copysign(std::min(AccelerationAt(present, performance), wanted - present), target);
}

float BrakingDistance(float speed, float deceleration) {
  // At 108 km/h and a deceleration of 1.08, this is 1 * 0.5 / 0.01 = 50 m.
  const float stride = speed / kMetreAStep;
  return stride * stride * 0.5f / (deceleration / kMetreAStep);
}

float SpeedToStopWithin(float distance, float deceleration) {
  // Written this way round, the test also catches NaN.
  if (!(distance > 0)) return 0;
  return std::min(std::sqrt(2 * (deceleration / kMetreAStep) * distance), distance) * kMetreAStep;
}

}  // namespace maravel
