// How a train's speed changes from one step to the next: by its lever, and when it brakes for something.
// Speeds are signed, in km/h, and a step is a thirtieth of a second.
#pragma once

namespace maravel {

// The speed that covers one metre in a step.
inline constexpr float kMetreAStep = 108;

// Of a train: the best of each among its cars.
struct TrainPerformance {
  float maxVelocity = 0;
  float maxAcceleration = 0, maxDeceleration = 0;  // km/h a step
  float doorClosingTime = 0;                       // Seconds.
};

// One step toward the target. A target in the other direction is approached by stopping first.
float SpeedToward(float speed, float target, const TrainPerformance& performance);

// `deceleration` is in km/h a step.
float BrakingDistance(float speed, float deceleration);
// The highest speed that can be braked away within a distance, and does not pass it in one step.
float SpeedToStopWithin(float distance, float deceleration);

}  // namespace maravel
