// Angles, clamping and the one safe way from a float to an integer.
#pragma once

#include <cmath>
#include <limits>

namespace maravel {

inline constexpr float kPi = 3.14159265f;
inline constexpr float kTwoPi = 2 * kPi;
inline constexpr float kRadiansPerDegree = 0.017453292f;

constexpr float Radians(float degrees) { return degrees * kRadiansPerDegree; }
constexpr float Degrees(float radians) { return radians / kRadiansPerDegree; }

// Truncates toward zero. Numbers from files can be anything: the excess saturates and NaN gives 0.
constexpr int ToInt(double value) {
  using Limits = std::numeric_limits<int>;
  if (value >= Limits::max()) return Limits::max();
  if (value <= Limits::min()) return Limits::min();
  return value == value ? static_cast<int>(value) : 0;
}

// To the nearest integer, halves away from zero.
constexpr int RoundToInt(double value) { return ToInt(value < 0 ? value - 0.5 : value + 0.5); }

// Unlike std::clamp it accepts crossed bounds: the upper one wins.
constexpr void ClampFloat(float& value, float lower, float upper) {
  if (value < lower) value = lower;
  if (value > upper) value = upper;
}

// Rounding pushes the dot product of two unit vectors just past 1, where std::acos gives NaN.
inline float Acos(float cosine) {
  ClampFloat(cosine, -1, 1);
  return std::acos(cosine);
}

inline float Asin(float sine) {
  ClampFloat(sine, -1, 1);
  return std::asin(sine);
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return from * (1 - t) + to * t;
}

}  // namespace maravel
