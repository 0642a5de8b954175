// Transforms of row vectors: `point * a * b` applies a first, and a child's world matrix is
// `local * parentWorld`. Projections are left-handed with depth from 0 to 1.
#pragma once

#include "platform/math/vector.h"

namespace maravel {

// Rows 0 to 2 are the X, Y and Z axes and row 3 is the translation. It starts as the identity.
struct Matrix4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  bool operator==(const Matrix4&) const = default;

  constexpr Vector3 Row(int row) const { return {m[row][0], m[row][1], m[row][2]}; }
  constexpr Vector3 Column(int column) const { return {m[0][column], m[1][column], m[2][column]}; }
  constexpr void SetRow(int row, Vector3 v) {
    m[row][0] = v.x;
    m[row][1] = v.y;
    m[row][2] = v.z;
  }

  static constexpr Matrix4 FromAxes(Vector3 x, Vector3 y, Vector3 z, Vector3 origin = {}) {
    return {{{x.x, x.y, x.z, 0}, {y.x, y.y, y.z, 0}, {z.x, z.y, z.z, 0}, {origin.x, origin.y, origin.z, 1}}};
  }
  static constexpr Matrix4 Translation(Vector3 by) { return FromAxes(kAxisX, kAxisY, kAxisZ, by); }
  static constexpr Matrix4 Scaling(Vector3 by) {
    return FromAxes(kAxisX * by.x, kAxisY * by.y, kAxisZ * by.z);
  }

  // Radians; a quarter turn about Y takes Z to X. A zero axis turns nothing.
  static Matrix4 Rotation(Vector3 axis, float angle);

  static Matrix4 LookAt(Vector3 eye, Vector3 at, Vector3 up);
  static Matrix4 Perspective(float verticalFieldOfView, float aspect, float nearZ, float farZ);
  // The four edges lie on the near plane.
  static Matrix4 PerspectiveOffCenter(float left, float right, float bottom, float top, float nearZ,
                                      float farZ);
};

inline constexpr Matrix4 IdentityMatrix;

inline Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 product;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      product.m[row][column] = a.m[row][0] * b.m[0][column] + a.m[row][1] * b.m[1][column] +
                               a.m[row][2] * b.m[2][column] + a.m[row][3] * b.m[3][column];
    }
  }
  return product;
}

// The identity when the matrix has no inverse.
Matrix4 Inverse(const Matrix4& matrix);

// Without the translation.
constexpr Vector3 TransformDirection(Vector3 v, const Matrix4& matrix) {
  return TransformByAxes(v, matrix.Row(0), matrix.Row(1), matrix.Row(2));
}

// For affine matrices; ProjectPoint takes any.
constexpr Vector3 TransformPoint(Vector3 p, const Matrix4& matrix) {
  return TransformDirection(p, matrix) + matrix.Row(3);
}

// With the division by w; a point in the plane of the eye is left undivided.
constexpr Vector3 ProjectPoint(Vector3 p, const Matrix4& matrix) {
  const float w = Dot(p, matrix.Column(3)) + matrix.m[3][3];
  return TransformPoint(p, matrix) / (w != 0 ? w : 1);
}

}  // namespace maravel
