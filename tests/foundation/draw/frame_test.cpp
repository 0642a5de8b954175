/*
 * Checks the scene's geometry: frames that nest, turn and scale, picking meshes with rays,
 * projection to the screen, and keyframe playback. Frames hold a mesh and a parent by pointer, so
 * both are declared before the frame that uses them or beside it. Vectors are compared through
 * IsAt, which allows for rounding.
 */
#include "foundation/draw/frame.h"

#include <gmock/gmock.h>

#include "foundation/device/device.h"
#include "foundation/draw/keyframe_motion.h"
#include "foundation/draw/view.h"
#include "support/files.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

// Takes ints, floats or doubles, cast below, so that tests can write plain numbers.
MATCHER_P3(IsAt, x, y, z, "") {
  *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
  return Distance(arg, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}) < 1e-4f;
}

TEST(Frame, ComposesItsParents) {
  CFrame top, middle, leaf;
  top.SetMesh(nullptr, {10, 0, 0}, 2).RotateY(kPi / 2);
  middle.SetMesh(nullptr, {0, 0, 1}, 3).SetParent(&top);
  leaf.SetMesh(nullptr, {1, 1, 0}).SetParent(&middle);
  // Leaf (1, 1, 0) times 3 plus (0, 0, 1) is (3, 3, 1) in top's space. Times 2 it is (6, 6, 2),
  // the quarter turn makes it (2, 6, -6), and top's position adds 10 to x.
  EXPECT_THAT(leaf.GetWorldPosition(), IsAt(12, 6, -6));
  EXPECT_THAT(leaf.GetWorldMatrix().Row(3), IsAt(12, 6, -6));
  EXPECT_THAT(leaf.GetWorldAxisZ(), IsAt(6, 0, 0));
  EXPECT_EQ(leaf.GetWorldScale(), 6);
  EXPECT_THAT(leaf.GetWorldCenter(), IsAt(1, 1, 0));
  leaf.SetPosition({6, 0, 0});
  EXPECT_THAT(leaf.GetTranslation(), IsAt(1, 0, 0));
}

TEST(Frame, TurnsAndMovesAlongItsOwnAxes) {
  CFrame frame, expected;
  frame.RotateX(0.3f);
  frame.RotateY(0.5f);
  frame.RotateZ(0.7f);
  expected.RotateAxis(kAxisX, 0.3f);
  expected.RotateAxis(kAxisY, 0.5f);
  expected.RotateAxis(kAxisZ, 0.7f);
  EXPECT_THAT(frame.GetAxisX() - expected.GetAxisX(), IsAt(0, 0, 0));
  EXPECT_THAT(frame.GetAxisZ() - expected.GetAxisZ(), IsAt(0, 0, 0));

  frame.SetScale(2);
  // Replaces the scale of 2 and does not multiply it, so the axis below has length 3, not 6.
  frame.SetScale(3);
  frame.SetDirection({5, 0, 0}, kAxisY);
  frame.Translate({0, 0, 1});
  EXPECT_THAT(frame.GetAxisX(), IsAt(0, 0, -3));
  // One step along the frame's own Z, which now points along world X. Neither the scale of 3 nor
  // the length of the direction stretches the step.
  EXPECT_THAT(frame.GetTranslation(), IsAt(1, 0, 0));
  frame.SetScale3({2, 1, 1});
  EXPECT_THAT(frame.GetAxisX(), IsAt(0, 0, -2));
  EXPECT_EQ(frame.GetScale(), 1);
}

TEST(Frame, RecoversFromAScaleOfZero) {
  CFrame frame;
  frame.SetMesh(nullptr, {1, 2, 3}, 0).Translate({1, 1, 1});
  // At scale 0 the Translate above moved nothing and the axes had no length. The orientation must
  // survive that, or no scale could bring the axes back.
  frame.SetScale(2);
  EXPECT_THAT(frame.GetTranslation(), IsAt(1, 2, 3));
  EXPECT_THAT(frame.GetAxisY(), IsAt(0, 2, 0));
}

TEST(Frame, PicksTheNearestFaceInFrontOfTheRay) {
  CMesh box;
  box.LoadBox(2, 2, 4, {});
  CFrame frame;
  // Doubled and turned by a quarter, the box's length of 4 lies along world X from 96 to 104; in Y
  // and Z it reaches from -2 to 2.
  frame.SetMesh(&box, {100, 0, 0}, 2).RotateY(kPi / 2);
  const Vector3 outside{0, 0.5f, 1}, inside{100, 0.5f, 1};
  EXPECT_THAT(frame.Pick(outside, kAxisX, PickSides::Both).value().point, IsAt(96, 0.5, 1));
  EXPECT_THAT(frame.Pick(outside, kAxisX, PickSides::Back).value().point, IsAt(104, 0.5, 1));
  // From inside, the ray meets the far wall from behind. The triangle's corners are given in world
  // space.
  EXPECT_NEAR(frame.Pick(inside, kAxisX, PickSides::Both).value().triangle[1].x, 104, 1e-4);
  EXPECT_FALSE(frame.Pick(inside, kAxisX, PickSides::Front));
  EXPECT_FALSE(frame.Pick(outside, -kAxisX, PickSides::Both));

  EXPECT_THAT(frame.GetWorldBox()[0], IsAt(104, 2, -2));
  EXPECT_TRUE(frame.HitBox(outside, kAxisX) && frame.HitSphere(outside, kAxisX));
  EXPECT_FALSE(frame.HitBox({0, 0, 3}, kAxisX) || frame.HitSphere(outside, -kAxisX));
  EXPECT_TRUE(PointsInBox(frame.GetWorldBox(), {inside}));
  EXPECT_FALSE(PointsInBox(frame.GetWorldBox(), {outside}));

  frame.SetScale(0);
  // A scale of 0 cannot be inverted to bring the ray into the mesh's space, so there must be no
  // hit.
  EXPECT_FALSE(frame.Pick(outside, kAxisX, PickSides::Both));
}

TEST(Frame, PicksMeshesOfAnySize) {
  CMesh mesh;
  CFrame frame;
  EXPECT_FALSE(frame.SetMesh(&mesh).Pick({}, kAxisZ, PickSides::Both));
  mesh.LoadSphere(1, 200, 100, {});
  // More vertices than a 16-bit index can reach, so picking has to work with wider ones.
  ASSERT_GT(mesh.Positions().size(), 65536u);
  EXPECT_NEAR(frame.Pick({0.01f, 0.02f, -5}, kAxisZ).value().point.z, -1, 1e-2);

  // No triangle is left out of the search.
  for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
    Vector3 middle;
    for (const std::uint32_t corner : mesh.Indices().subspan(i, 3)) middle += mesh.Positions()[corner] / 3;
    if (std::abs(middle.z) > 0.99f) continue;  // Those at the poles have no area.
    // Shoots at the triangle's middle from three times its distance, straight towards the sphere's
    // centre, so the first hit must be that point.
    ASSERT_LT(Distance(frame.Pick(3 * middle, -middle).value().point, middle), 1e-3);
  }
}

TEST(View, MirrorsPointsBehindTheCamera) {
  const OffscreenDevice device;
  LookAt({0, 0, -10}, {}, kAxisY);
  SetViewFromAxes({1, 0, 0});
  EXPECT_THAT(GetViewEye(), IsAt(1, 0, -10));
  ASSERT_TRUE(BeginFrame(kBlack));
  // Pixels per unit at a distance of 10: half of the 480 rows divided by the tangent of half the
  // 45 degree view.
  const float offset = 240 / std::tan(kPi / 8) / 10;
  const ScreenPosition ahead = WorldToScreen({2, 1, 0}), behind = WorldToScreen({2, 1, -20});
  // Divided by 100 so that the tolerance of IsAt amounts to a hundredth of a pixel.
  EXPECT_THAT((Vector3{ahead.x / 100, ahead.y / 100}), IsAt((320 + offset) / 100, (240 - offset) / 100, 0));
  EXPECT_NEAR(behind.x, ahead.x, 0.01);
  EXPECT_TRUE(behind.behind && !ahead.behind);
}

TEST(KeyframeMotion, InterpolatesHoldsAndWraps) {
  const TemporaryDirectory directory;
  CKeyframeMotion motion;
  // Two parts and two frames; only b.x moves. Its last rotation is a quarter turn with all signs
  // reversed, which is the same rotation, so interpolation has to take the short way.
  ASSERT_TRUE(motion.Load(directory.Write("m.txt",
                                          "2 a.x b.x\r\n2\r\n"
                                          "0, 0, 0 0, 0, 0, 1\n0, 0, 0 0, 0, 0, 1\n"
                                          "0, 0, 0 0, 0, 0, 1\n8, 0, 0 0, -0.7071068, 0, -0.7071068\n")));
  motion.SetSpeed(0.75f);
  EXPECT_FALSE(motion.Update(false));
  // Time is 0.75, so the part has gone 0.75 * 8 = 6, and its turn is 67.5 degrees.
  EXPECT_THAT(motion.Pose(1, false).Row(3), IsAt(6, 0, 0));
  EXPECT_THAT(motion.Pose(1, false).Row(2), IsAt(std::sin(Radians(67.5f)), 0, std::cos(Radians(67.5f))));
  EXPECT_FALSE(motion.Update(false));
  // Time is 1.5, past the last frame at 1. Without wrapping the pose holds at 8; with it, the pose
  // is half way back to the first frame, at 4.
  EXPECT_THAT(motion.Pose(1, false).Row(3), IsAt(8, 0, 0));
  EXPECT_THAT(motion.Pose(1, true).Row(3), IsAt(4, 0, 0));
  EXPECT_TRUE(motion.Update(false));
  // 1.5 + 0.75 = 2.25 passes the length of 2, which leaves 0.25.
  EXPECT_EQ(motion.Time(), 0.25f);
  motion.SetSpeed(-0.5f);
  EXPECT_FALSE(motion.Update(true));
  // Backwards, 0.25 - 0.5 = -0.25 wraps to 1.75.
  EXPECT_EQ(motion.Time(), 1.75f);
}

TEST(KeyframeMotion, StaysEmptyAfterABadFile) {
  const TemporaryDirectory directory;
  const std::string key = " 0,0,0 0,0,0,1";
  // Empty text, impossible or overflowing counts, no frames, a NaN and an overlong name. The huge
  // counts have to be refused although the file holds far less data than they promise.
  for (const std::string& text : std::initializer_list<std::string>{
           "", "-1", "2000000000 a.x", "99999999999 a.x", "1 a.x 0", "1 a.x 2000000000" + key,
           "1 a.x 1 0,0,0 0,0,nan,1", "1 " + std::string(5000, 'a') + " 1" + key}) {
    CKeyframeMotion motion;
    EXPECT_FALSE(motion.Load(directory.Write("m.txt", text))) << text;
    EXPECT_EQ(motion.PartCount() + motion.FrameCount(), 0);
    // Updating a motion without frames must be harmless, as there is no length to wrap the time
    // by.
    EXPECT_FALSE(motion.Update(false));
  }
}

}  // namespace
}  // namespace maravel
