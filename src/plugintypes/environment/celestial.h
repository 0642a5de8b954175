// Where the sun and the moons stand in the sky, from the date, the latitude and the tilt of their orbits.
// North is +z and east is +x.
#pragma once

#include "platform/math/matrix.h"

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

// The sky over one place at one moment. Angles are radians. A pose is a rotation whose z axis points from
// the viewer to the sun or moon.
class CelestialSphere {
 public:
  // `days` counts from the midnight that begins a year.
  CelestialSphere(float latitude, double days, SkyChoice choice);

  Matrix4 SunPose(float inclination) const { return Pose(inclination, yearAngle_); }
  // `rate` is in radians a day, `initialPhase` in days.
  Matrix4 MoonPose(float inclination, float rate, float initialPhase) const;

 private:
  Matrix4 Pose(float inclination, float orbitAngle) const;

  float latitude_;
  double date_;  // Days.
  float yearAngle_, dayAngle_;
};

}  // namespace maravel
