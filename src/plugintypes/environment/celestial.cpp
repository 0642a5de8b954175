/*
 * Turns a date and a latitude into rotations for the sun and moons. The constructor reduces the
 * time to a year angle and a day angle, and Pose combines the day angle with the orbit angle of
 * one body.
 */
#include "plugintypes/environment/celestial.h"

namespace maravel {
namespace {

constexpr float kYearRate = kTwoPi / 365.2425f;  // Radians a day.
constexpr float kDayRate = kYearRate + kTwoPi;   // The stars gain one turn a year on the sun.
constexpr int kDaysAfterSolstice = 10;           // At the start of a year.

// The result lies between minus one turn and zero: 1.25 turns become -0.75.
float Reduce(double angle) { return static_cast<float>(angle - std::ceil(angle / kTwoPi) * kTwoPi); }

// Its solstice or equinox.
int DateOf(EarthRevolution season) { return 365 * (static_cast<int>(season) % 4) / 4 - kDaysAfterSolstice; }

}  // namespace

CelestialSphere::CelestialSphere(float latitude, double days, SkyChoice choice)
    : latitude_(latitude), date_(days) {
  if (choice.revolution != EarthRevolution::Auto) {
    // A held season replaces the day but keeps the hour: day 200.25 in Spring becomes 81.25.
    date_ = DateOf(choice.revolution);
    days = date_ + (days - std::trunc(days));
  }
  yearAngle_ = Reduce((date_ + kDaysAfterSolstice) * kYearRate);
  if (choice.rotation == EarthRotation::Auto) {
    dayAngle_ = Reduce(kDayRate * days);
  } else {
    dayAngle_ = yearAngle_ + (choice.rotation == EarthRotation::Daytime ? kDayRate / 2 : 0);
  }
}

Matrix4 CelestialSphere::MoonPose(float inclination, float rate, float initialPhase) const {
  return Pose(inclination, Reduce((initialPhase + date_) * rate));
}

Matrix4 CelestialSphere::Pose(float inclination, float orbitAngle) const {
  const Matrix4 nadir = Matrix4::FromAxes(kAxisX, kAxisZ, -kAxisY);
  const Matrix4 orbit = Matrix4::Rotation(kAxisX, inclination - latitude_) * nadir;
  // The pole's height above the northern horizon equals the latitude: level at 0, overhead at 90
  // degrees.
  const Vector3 pole{0, std::sin(latitude_), std::cos(latitude_)};
  return Matrix4::Rotation(kAxisY, -orbitAngle) * orbit * Matrix4::Rotation(pole, dayAngle_);
}

}  // namespace maravel
