/*
 * Builds rotation, view and projection matrices for row vectors and inverts matrices through glm.
 */
#include "platform/math/matrix.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace maravel {

Matrix4 Matrix4::Rotation(Vector3 axis, float angle) {
  axis = Normalize(axis);
  if (axis == Vector3{}) return {};
  const float cosine = std::cos(angle);
  const float sine = std::sin(angle);
  // Only the part of v at right angles to the axis turns; the part along it is kept.
  const auto turn = [&](Vector3 v) {
    const Vector3 along = axis * Dot(axis, v);
    return along + (v - along) * cosine + Cross(axis, v) * sine;
  };
  return FromAxes(turn(kAxisX), turn(kAxisY), turn(kAxisZ));
}

Matrix4 Matrix4::LookAt(Vector3 eye, Vector3 at, Vector3 up) {
  const Vector3 z = Normalize(at - eye);
  const Vector3 x = Normalize(Cross(up, z));
  const Vector3 y = Cross(z, x);
  // The camera axes go in as columns, which inverts their rotation, and the last row brings the
  // eye to the origin.
  return FromAxes({x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z},
                  {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye)});
}

Matrix4 Matrix4::Perspective(float verticalFieldOfView, float aspect, float nearZ, float farZ) {
  const float top = nearZ * std::tan(verticalFieldOfView / 2);
  return PerspectiveOffCenter(-top * aspect, top * aspect, -top, top, nearZ, farZ);
}

Matrix4 Matrix4::PerspectiveOffCenter(float left, float right, float bottom, float top, float nearZ,
                                      float farZ) {
  // Since w becomes z, near 1 and far 5 give a depth of 1.25: z = 1 maps to (1.25 - 1.25) / 1 = 0,
  // z = 5 to (6.25 - 1.25) / 5 = 1.
  const float depth = farZ / (farZ - nearZ);
  return {{{2 * nearZ / (right - left), 0, 0, 0},
           {0, 2 * nearZ / (top - bottom), 0, 0},
           {(left + right) / (left - right), (top + bottom) / (bottom - top), depth, 1},
           {0, 0, -nearZ * depth, 0}}};
}

// In double precision: view x projection x viewport spans too many magnitudes for floats.
Matrix4 Inverse(const Matrix4& matrix) {
  // glm reads these rows as its columns, and the result is read back the same way, so no transpose
  // is needed.
  const glm::dmat4 wide = glm::make_mat4(&matrix.m[0][0]);
  // Rejects a determinant that is zero, subnormal, infinite or NaN.
  if (!std::isnormal(glm::determinant(wide))) return {};
  const glm::dmat4 inverse = glm::inverse(wide);
  Matrix4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column)
      result.m[row][column] = static_cast<float>(inverse[row][column]);
  }
  return result;
}

}  // namespace maravel
