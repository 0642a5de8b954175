// Points and directions. The world is left-handed: x to the right, y up, z forward, in metres.
#pragma once

#include <cmath>

#include "platform/math/scalar.h"

namespace maravel {

struct Vector2 {
  float x = 0, y = 0;

  // Compares coordinates exactly, with no tolerance, so a vector holding a NaN is not even equal
  // to itself.
  bool operator==(const Vector2&) const = default;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
// The divisor is not checked: a zero one gives infinities or NaN, so Normalize tests the length
// before it divides.
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
constexpr Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
constexpr Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
constexpr Vector2& operator*=(Vector2& v, float s) { return v = v * s; }
constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vector2 v) { return std::sqrt(Dot(v, v)); }

// Zero stays zero.
inline Vector2 Normalize(Vector2 v) {
  const float length = Length(v);
  // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the first test and an infinite
  // one the second, so both give zero too.
  return length > 0 && std::isfinite(length) ? v / length : Vector2{};
}

struct Vector3 {
  float x = 0, y = 0, z = 0;

  bool operator==(const Vector3&) const = default;
};

inline constexpr Vector3 kAxisX{1, 0, 0};
inline constexpr Vector3 kAxisY{0, 1, 0};
inline constexpr Vector3 kAxisZ{0, 0, 1};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
constexpr Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
constexpr Vector3& operator*=(Vector3& v, float s) { return v = v * s; }
constexpr Vector3& operator/=(Vector3& v, float s) { return v = v / s; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters: swapping a and b flips the sign. kAxisX with kAxisY gives kAxisZ, and
// parallel vectors give zero.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Saves the square root where lengths are only compared with each other.
constexpr float LengthSquared(Vector3 v) { return Dot(v, v); }
inline float Length(Vector3 v) { return std::sqrt(LengthSquared(v)); }
inline float Distance(Vector3 a, Vector3 b) { return Length(a - b); }
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Zero stays zero: plugins and layouts are full of degenerate axes, and one NaN would spread everywhere.
inline Vector3 Normalize(Vector3 v) {
  const float length = Length(v);
  // The length comes from squares, so a finite vector can give zero as well: 1e20 squared
  // overflows a float to infinity, and 1e-30 squared vanishes to 0.
  return length > 0 && std::isfinite(length) ? v / length : Vector3{};
}

// The vector whose coordinates in the basis (a, b, c) are v.
constexpr Vector3 TransformByAxes(Vector3 v, Vector3 a, Vector3 b, Vector3 c) {
  // v = (2, 0, 1) gives 2a + c. The axes are used as they are, so any scale in them carries over
  // to the result.
  return v.x * a + v.y * b + v.z * c;
}

// An axis-aligned box.
struct Box {
  // A default box is the single point at the origin, not an empty box, so growing one from there
  // keeps the origin inside. Start from Around with the first point instead.
  Vector3 min, max;

  static constexpr Box Around(Vector3 point) { return {point, point}; }

  void Include(Vector3 p) {
    // A NaN coordinate fails both comparisons and leaves the bounds as they were, but a NaN
    // already in a bound stays there.
    min = {p.x < min.x ? p.x : min.x, p.y < min.y ? p.y : min.y, p.z < min.z ? p.z : min.z};
    max = {p.x > max.x ? p.x : max.x, p.y > max.y ? p.y : max.y, p.z > max.z ? p.z : max.z};
  }
  constexpr Vector3 Center() const { return (min + max) * 0.5f; }
  // Half the diagonal, so the sphere about Center reaches the corners: from (0, 0, 0) to (2, 3, 6)
  // the diagonal is 7 and the radius 3.5.
  float Radius() const { return Distance(min, max) * 0.5f; }
};

// A pixel, or a size in pixels. The origin is the top left corner.
struct Point {
  int x = 0, y = 0;

  bool operator==(const Point&) const = default;
};

constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;

  bool operator==(const Rect&) const = default;
  // One past the last column: x = 10 and width = 5 cover 10 to 14, and this gives 15.
  constexpr int Right() const { return x + width; }
  constexpr int Bottom() const { return y + height; }
  // The left and top edges are inside, the right and bottom ones outside, so adjoining rectangles
  // never share a pixel. A zero width or height contains nothing.
  constexpr bool Contains(Point p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
  constexpr bool Overlaps(Rect o) const {
    // The comparisons are strict, so rectangles that merely touch do not overlap: one ending at
    // Right() = 10 and one starting at x = 10 are apart.
    return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
  }
};

}  // namespace maravel
