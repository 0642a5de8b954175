/*
 * Checks the cursor picture and the pointer state, mostly by reading the one screen pixel under
 * the pointer. SetCursor writes a small picture whose red values number its texels, so that pixel
 * tells which texel, and with it which animation frame or cursor shape, was drawn at the hot spot.
 */
#include "ui/pointer.h"

#include <gmock/gmock.h>

#include "foundation/core/format.h"
#include "foundation/data/data_reader.h"
#include "platform/formats/image_file.h"
#include "support/files.h"
#include "support/interface.h"
#include "ui/window.h"

namespace maravel {
namespace {

class PointerTest : public testing::Test, public InterfaceRig {
 protected:
  // The picture is 2 x 2 texels, and texel i has a red of i.
  void SetCursor(CursorShape shape, std::string_view statements) {
    Image image(2, 2);
    for (int i = 0; i < 4; ++i) image.pixels[i] = MakeColor(255, i, 0, 0);
    directory.Write("c.png", EncodePng(image));
    const std::string text = Format("C{ TexFileName = \"c.png\"; %s }", statements);
    DataReader in(text.c_str());
    CCursor2D& cursor = style.cursors[static_cast<int>(shape)];
    cursor.Read(in, "C");
    cursor.LoadTexture(directory.Root());
  }

  Color NextUnderPointer() {
    // A new frame is drawn on each call, which also advances the cursor's animation.
    Frame();
    return ReadPixel(Pointer.position.x, Pointer.position.y);
  }

  TemporaryDirectory directory;
};

TEST_F(PointerTest, StaysOnTheScreenAndStandsStillWhileCaptured) {
  SetCursor(CursorShape::Normal, "ImageSize = 2, 2; Cursor2DHotSpot = 1, 1;");
  MoveTo({5000, -5000});
  EXPECT_EQ(Pointer.position, (Point{639, 0}));
  EXPECT_EQ(NextUnderPointer(), 0xFF030000);

  Pointer.Capture();
  script::MoveMouse({-2, 3});
  Frame();
  EXPECT_EQ(Pointer.position, (Point{639, 0}));
  // While captured, the pointer still reports movement although its position stays put. Five
  // frames without any end the drag state, and the cursor is not drawn until after Release.
  EXPECT_EQ(Pointer.movement, (Point{-2, 3}));
  EXPECT_TRUE(Pointer.IsDragging());
  Frame(5);
  EXPECT_FALSE(Pointer.IsDragging());
  EXPECT_EQ(NextUnderPointer(), kBackdrop);

  Pointer.Release();
  Frame(5);
  EXPECT_EQ(NextUnderPointer(), 0xFF030000);
}

TEST_F(PointerTest, AnimationRepeatsTheLastDuration) {
  SetCursor(CursorShape::Normal,
            "ImageSize = 2, 2; Cursor2DSize = 1, 1; Cursor2DHotSpot = 0, 0;"
            "Cursor2DAnimNumber = 3; Cursor2DAnimFrame = 2, 3;");
  // The third frame has no duration of its own and takes the 3 of the second. With frames of one
  // texel in a picture two wide, frame 2 comes from the start of the second row.
  for (const int frame : {0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 1}) EXPECT_EQ(RedOf(NextUnderPointer()), frame);
}

TEST_F(PointerTest, AbsurdCursorsDrawWhatTheyCan) {
  // The backdrop means that nothing was drawn, black that texel 0 was. These out-of-range numbers
  // are accepted, while a missing hot spot is a syntax error.
  const std::pair<const char*, Color> kCases[] = {
      {"ImageSize = 0, 0; Cursor2DHotSpot = 0, 0;", kBackdrop},
      {"ImageSize = 2, 2; Cursor2DSize = 0, -1; Cursor2DHotSpot = 0, 0;", kBackdrop},
      {"ImageSize = 2, 2; Cursor2DHotSpot = -2147483647, 2147483647;", kBackdrop},
      {"ImageSize = 2, 2; Cursor2DSize = 4, 2; Cursor2DHotSpot = 0, 0; Cursor2DAnimNumber = -1;", kBlack},
      {"ImageSize = 2, 2; Cursor2DHotSpot = 0, 0; Cursor2DAnimNumber = 2000000000;", kBlack},
  };
  for (const auto& [statements, color] : kCases) {
    SetCursor(CursorShape::Normal, statements);
    Frame();
    EXPECT_EQ(NextUnderPointer(), color) << statements;
  }
  EXPECT_THROW(SetCursor(CursorShape::Normal, "ImageSize = 2, 2;"), CSynErr);
}

TEST_F(PointerTest, TheFrontWindowChoosesTheShape) {
  const CursorShape kShapes[] = {CursorShape::Normal, CursorShape::ResizeWE, CursorShape::ResizeNESW,
                                 CursorShape::ResizeNWSE};
  for (int i = 0; i < 4; ++i) {
    SetCursor(kShapes[i], Format("ImageSize = 2, 2; Cursor2DHotSpot = %d, %d;", i % 2, i / 2));
  }
  CWindow fixed, resizable;
  fixed.Create(280, 120, 64, 32, "", &root);
  resizable.Create(100, 100, 200, 100, "", &root);
  resizable.SetSizeLimits(0, 0, 400, 400);

  // At 299, 130 the fixed window, x 280 to 343 and y 120 to 151, covers the right edge of the
  // other one, so no resize shape shows. The other points are that edge where it is uncovered, the
  // lower left and the lower right corner.
  const std::pair<Point, int> kCases[] = {{{299, 130}, 0}, {{299, 170}, 1}, {{100, 199}, 2}, {{299, 199}, 3}};
  for (const auto& [position, shape] : kCases) {
    MoveTo(position);
    EXPECT_EQ(RedOf(NextUnderPointer()), shape);
  }
}

}  // namespace
}  // namespace maravel
