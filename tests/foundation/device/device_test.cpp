#include "foundation/device/device.h"

#include <gtest/gtest.h>

#include "foundation/device/frame_timer.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

// How long the timer waits after each of these frames. The clock wraps on the way.
std::vector<int> WaitsAfter(CFrameTimer& timer, const std::vector<int>& durations) {
  std::uint32_t now = UINT32_MAX - 50;
  timer.Init(now);
  std::vector<int> waits;
  for (const int duration : durations) {
    now += duration;
    waits.push_back(static_cast<int>(timer.FinishFrame(now)));
    now += waits.back();
  }
  return waits;
}

TEST(FrameTimer, KeepsThirtyFramesASecondCatchingUpOnlyALittle) {
  CFrameTimer timer;
  EXPECT_EQ(WaitsAfter(timer, {10, 10, 10, 10}), (std::vector{23, 23, 24, 23}));
  EXPECT_EQ(WaitsAfter(timer, {80, 10, 10, 10}), (std::vector{0, 0, 0, 23}));
  EXPECT_EQ(WaitsAfter(timer, {200, 10, 10, 10}), (std::vector{0, 0, 14, 23}));

  WaitsAfter(timer, std::vector(30, 10));
  EXPECT_FLOAT_EQ(timer.FramesPerSecond(), 30);
  EXPECT_EQ(timer.FrameCount(), 60u);
  WaitsAfter(timer, std::vector(15, 50));
  EXPECT_FLOAT_EQ(timer.FramesPerSecond(), 20);
}

TEST(Device, AFrameLoadsTheViewAndColourZeroKeepsThePicture) {
  EXPECT_FALSE(BeginFrame(kWhite));
  const OffscreenDevice device({333, 200});
  ASSERT_TRUE(BeginFrame(0xFF102030));
  EndFrame();

  ViewMatrix = Matrix4::LookAt({5, 0, -10}, {5, 0, 0}, kAxisY);
  ASSERT_TRUE(BeginFrame(0));
  EXPECT_EQ(InverseViewMatrix.Row(3), (Vector3{5, 0, -10}));

  // Half way to the top of a 45 degree view, and as far to the right.
  const float offset = 5 * std::tan(kPi / 8);
  const Vector3 point{5 + offset * 1.005f, offset, 0};
  const Vector3 pixel = ProjectPoint(point, WorldToScreenMatrix);
  EXPECT_NEAR(pixel.x, 216.75f, 0.01f);
  EXPECT_NEAR(pixel.y, 50, 0.01f);
  EXPECT_LT(Distance(ProjectPoint(pixel, ScreenToWorldMatrix), point), 0.01f);

  // Ambient 0.8 x 128 / 255, and the sun's 0.8 x 0.5 at a cosine of 1 / sqrt 3.
  SetDefaultMaterial();
  Device->Draw(Primitive::Points, std::array{MeshVertex{point, kAxisY}});
  EndFrame();
  EXPECT_LE(ColorDistance(ReadPixel(217, 50), 0xFFA1A1A1), 1);
  EXPECT_EQ(CountPixels(ReadFrame(), 0xFF102030), 333 * 200 - 1);
}

TEST(Device, TheShadowMatrixFollowsTheSun) {
  SetSunLight({1, -2, 0}, {});
  const Vector3 shadow = TransformPoint({0, 5, 7}, GetShadowMatrix({9, 1, 9}, kAxisY));
  EXPECT_LT(Distance(shadow, {2, 1, 7}), 1e-5f);
}

}  // namespace
}  // namespace maravel
