// Where the sun and the moons stand in the sky, from the date, the latitude and the tilt of their orbits.
// North is +z and east is +x.
#pragma once

#include "platform/math/vector.h"

namespace maravel {

// Layout files hold these numbers.
enum class EarthRotation { Auto = 0, Daytime = 1, Night = 2 };
enum class EarthRevolution { Auto = 0, Spring = 1, Summer = 2, Autumn = 3, Winter = 4 };

// Whether the sky follows the clock, or is held at one time of day or in one season.
struct SkyChoice {
  EarthRotation rotation = EarthRotation::Auto;
  EarthRevolution revolution = EarthRevolution::Auto;
};

// Written by the layout's simulation settings.
inline SkyChoice CurrentSkyChoice;

// The sky over one place at one moment. Angles are radians, and directions point away from the viewer.
class CelestialSphere {
 public:
  // `days` counts from the midnight that begins a year.
  CelestialSphere(float latitude, double days, SkyChoice choice);

  Vector3 SunDirection(float inclination) const { return Direction(inclination, yearAngle_); }
  // `rate` is in radians a day, `initialPhase` in days.
  Vector3 MoonDirection(float inclination, float rate, float initialPhase) const;

 private:
  Vector3 Direction(float inclination, float orbitAngle) const;

  float latitude_;
  double date_;  // Days.
  float yearAngle_, dayAngle_;
};

}  // namespace maravel
