/*
 * Checks the matrix functions against points worked out by hand, then against input that has no
 * proper answer.
 */
#include "platform/math/matrix.h"

#include <gtest/gtest.h>

namespace maravel {
namespace {

constexpr float kClose = 1e-4f;

TEST(Matrix, TurnsLeftHandedAndAppliesTheLeftFactorFirst) {
  // The axis has length 3, so its length must not matter. Z turns to X and then moves to {1, 0,
  // 5}; the other order would give {6, 0, 0}.
  const Matrix4 turnThenMove = Matrix4::Rotation(kAxisY * 3, kPi / 2) * Matrix4::Translation({0, 0, 5});
  EXPECT_LT(Distance(TransformPoint(kAxisZ, turnThenMove), {1, 0, 5}), kClose);
  EXPECT_LT(Distance(TransformPoint({1, 0, 5}, Inverse(turnThenMove)), kAxisZ), kClose);
}

TEST(Matrix, ProjectsTheFrustumOntoDepthZeroToOne) {
  // Seen from x = 10, the point {9, 1, 2} lies at depth 1, where the view reaches 2 sideways and 1
  // up.
  const Matrix4 camera = Matrix4::LookAt({10, 0, 0}, {}, kAxisY) * Matrix4::Perspective(kPi / 2, 2, 1, 100);
  EXPECT_LT(Distance(ProjectPoint({9, 1, 2}, camera), {1, 1, 0}), kClose);
  EXPECT_LT(Distance(ProjectPoint({-90, -50, 0}, camera), {0, -0.5f, 1}), kClose);
}

TEST(Matrix, DegenerateInputStaysFinite) {
  EXPECT_EQ(Normalize(Vector3{}), Vector3{});
  EXPECT_EQ(Matrix4::Rotation({}, 1), IdentityMatrix);
  EXPECT_EQ(Inverse(Matrix4::Scaling({1, 0, 1})), IdentityMatrix);
  EXPECT_EQ(Acos(1.0001f), 0);
  EXPECT_EQ(ToInt(NAN), 0);
  EXPECT_EQ(ToInt(-1e30), INT_MIN);
}

}  // namespace
}  // namespace maravel
