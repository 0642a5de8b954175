/*
 * Draws 2D and 3D shapes and batches into a 64 by 64 offscreen frame and counts pixels of exact
 * colours. The fixture clears the frame and turns lighting off, so vertex colours arrive
 * unchanged. The batch tests compare what is drawn from memory with what is drawn after
 * BuildBuffer, and the last test draws into a separate render target.
 */
#include <gtest/gtest.h>

#include "foundation/core/scoped_value.h"
#include "foundation/draw/batch.h"
#include "foundation/draw/immediate.h"
#include "foundation/draw/render_target.h"
#include "foundation/draw/view.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

constexpr Color kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

class Shapes : public testing::Test {
 protected:
  Shapes() {
    LookAt({0, 0, -10}, {}, kAxisY);
    BeginFrame(kBlack);
    Device->Change({.lighting = false});
  }

  static void AddSquare(CQuadBatch& batch, float x, Color color) {
    const auto at = [&](float dx, float y) { return LitVertex{{x + dx, y, 0}, -kAxisZ, color}; };
    batch.Add(at(-1, 1), at(1, 1), at(1, -1), at(-1, -1));
  }

  OffscreenDevice device_{{64, 64}};
};

TEST_F(Shapes, AnOutlineCoversTheEdgeOfItsFilledRectangle) {
  FillRect2D(3, 4, 13, 10, kBlue);
  // The right and bottom edges are exclusive, so 13 - 3 by 10 - 4 pixels are filled. The outline
  // lies inside the same rectangle and leaves 8 by 4 of the blue.
  EXPECT_EQ(CountPixels(ReadFrame(), kBlue), 10 * 6);
  DrawRect2D(3, 4, 13, 10, kRed);
  EXPECT_EQ(CountPixels(ReadFrame(), kBlue), 8 * 4);
  EXPECT_EQ(CountPixels(ReadFrame(), kRed), 10 * 6 - 8 * 4);
}

TEST_F(Shapes, ALineLeavesOutItsLastPixelInEveryDirection) {
  for (const Point by :
       {Point{5, 0}, {-5, 0}, {0, 5}, {0, -5}, {5, 5}, {-5, 5}, {5, -5}, {-5, -5}, {2, -5}}) {
    BeginFrame(kBlack);
    DrawLine2D(20, 20, 20 + by.x, 20 + by.y, kWhite);
    // The longer axis sets the count: the step (2, -5) also gives 5 pixels, the first included and
    // the last left out.
    EXPECT_EQ(CountPixels(ReadFrame(), kWhite), 5) << by.x << " " << by.y;
    EXPECT_EQ(ReadPixel(20, 20), kWhite) << by.x << " " << by.y;
  }
}

TEST_F(Shapes, DiscsFaceTheViewer) {
  // Projects a radius of 2 at distance 10: half the frame is 32 pixels, so 2 * 32 / tan(pi / 8) /
  // 10 is about 15.5 pixels. That makes a disc of about 750 pixels and a hexagon of about 620.
  const float radius = 2 * 32 / std::tan(kPi / 8) / 10;
  FillDisc3D({}, 2, kBlue, kBlue);
  EXPECT_NEAR(CountPixels(ReadFrame(), kBlue), kPi * radius * radius, 15);
  BeginFrame(kBlack);
  FillHexagon3D({}, 2, kRed, kRed);
  EXPECT_NEAR(CountPixels(ReadFrame(), kRed), 1.5f * std::sqrt(3.0f) * radius * radius, 25);
}

TEST_F(Shapes, ScreenLinesAreDrawnOldestFirstAndQuadsNewestFirst) {
  // Without the depth test, whatever is drawn last stays on top, so the pixel tells the order.
  Device->Change({.depthTest = false});
  CLineBatch2D lines(1);
  CQuadBatch quads(1);
  for (const Color color : {kRed, kBlue}) {
    lines.Add({0, 1}, {9, 1}, color, color);
    AddSquare(quads, 0, color);
  }
  lines.Draw();
  quads.Draw();
  EXPECT_EQ(ReadPixel(4, 1), kBlue);
  EXPECT_EQ(ReadPixel(32, 32), kRed);
}

TEST_F(Shapes, ABuiltBatchLooksTheSameAndCanStillGrow) {
  CQuadBatch quads(2);
  // The view is about 4.14 units wide to each side at this distance. The squares at ±4.5 cross its
  // edges and the other three lie far outside, so leaving out what is not visible must not lose
  // the visible ones.
  for (const float x : {-500.0f, -400.0f, -4.5f, 300.0f, 4.5f}) AddSquare(quads, x, kRed);
  quads.Draw();
  const Image fromMemory = ReadFrame();
  ASSERT_GT(CountPixels(fromMemory, kRed), 0);

  quads.BuildBuffer();
  BeginFrame(kBlack);
  quads.Draw();
  EXPECT_EQ(ReadFrame(), fromMemory);

  // The new square lies between the red ones without touching them, so their pixel count must stay
  // the same.
  AddSquare(quads, 0, kBlue);
  BeginFrame(kBlack);
  quads.Draw();
  EXPECT_EQ(CountPixels(ReadFrame(), kRed), CountPixels(fromMemory, kRed));
  EXPECT_EQ(ReadPixel(32, 32), kBlue);

  quads.Clear();
  BeginFrame(kBlack);
  quads.Draw();
  EXPECT_EQ(CountPixels(ReadFrame(), kBlack), 64 * 64);
}

TEST(Batch, CutsItsCapacityToTheLimit) {
  CLineBatch lines(1'000'000);
  // These lines have 65,534 vertices and fill one block; the next line opens a second, whatever
  // capacity was asked for.
  for (int i = 0; i < 32767; ++i) lines.Add({}, kAxisX, kRed, kRed);
  EXPECT_EQ(lines.BlockCount(), 1);
  lines.Add({}, kAxisX, kRed, kRed);
  EXPECT_EQ(lines.BlockCount(), 2);
}

TEST_F(Shapes, ATiledCaptureThickensLitLinesInItsOwnTarget) {
  CRenderTarget target;
  EXPECT_FALSE(target.Begin(kBlue));
  ASSERT_TRUE(target.Create(32, 32));
  // The state keeps a pointer to the target, which is declared earlier and so outlives it.
  const ScopedValue capture(HighQualityCaptureState, {.active = true, .target = &target, .tileCount = 2});
  for (int i = 0; i < 4; ++i) {
    HighQualityCaptureState.projections[i / 2][i % 2] =
        ProjectionMatrix * Matrix4::Translation({0, i / 8.0f, 0});
  }
  CLitLineBatch lines;
  lines.Add({-50, 0.1f, 0}, {50, 0.1f, 0}, kRed, kRed);
  lines.BuildBuffer();

  ASSERT_TRUE(BeginSceneFrame(kBlue));
  lines.Draw();
  target.End();
  EXPECT_EQ(CountPixels(target.ReadPixels(), kRed), 4 * 32);
  // Drawing with the tile projections must leave the ordinary one set on the device.
  EXPECT_EQ(Device->Projection(), ProjectionMatrix);

  FillRect2D(0, 0, 64, 1, kWhite);
  // The frame is still black under the white row, so the blue clear and the red line went only to
  // the target.
  EXPECT_EQ(CountPixels(ReadFrame(), kBlack), 63 * 64);
}

}  // namespace
}  // namespace maravel
