/*
 * Puts one 200 by 100 window on the rig's root and checks dragging, the close box, stacking and
 * the shadow. Tests act through simulated mouse input and compare screen rectangles, click flags
 * or pixels. Rebuild restores the starting rectangle, so cases in a table do not build on one
 * another.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include "foundation/core/scoped_value.h"
#include "foundation/core/settings.h"
#include "support/interface.h"

namespace maravel {
namespace {

constexpr Rect kStart{100, 100, 200, 100};

class WindowTest : public testing::Test, public InterfaceRig {
 protected:
  WindowTest() { Rebuild(); }
  void Rebuild() { window.Create(kStart.x, kStart.y, kStart.width, kStart.height, "Panel", &root, true); }

  CWindow window;
};

TEST_F(WindowTest, DraggingMovesOrResizesWithinTheLimits) {
  // A zero maximum fixes that dimension: with {300, 0} the lower left corner changes the width
  // alone, and with {0, 0} a corner moves the window like its title.
  const struct {
    Point maximum, grab, by;
    Rect expected;
  } kCases[] = {
      {{300, 150}, {150, 110}, {30, -20}, {130, 80, 200, 100}},  // The title.
      {{300, 150}, {150, 150}, {30, 30}, kStart},                // The body.
      {{300, 150}, {150, 100}, {9, 90}, {100, 120, 200, 80}},    // The top, against the minimum.
      {{300, 150}, {103, 103}, {-10, -20}, {90, 80, 210, 120}},
      {{300, 150}, {296, 196}, {200, 10}, {100, 100, 300, 110}},
      {{300, 150}, {299, 100}, {-5, -5}, {100, 95, 195, 105}},  // The corner wins over the close box.
      {{300, 0}, {100, 199}, {-10, 20}, {90, 100, 210, 100}},
      {{0, 0}, {100, 100}, {-10, -20}, {90, 80, 200, 100}},
  };
  for (const auto& [maximum, grab, by, expected] : kCases) {
    SCOPED_TRACE(testing::Message() << grab.x << ", " << grab.y);
    Rebuild();
    Point heard{kStart.width, kStart.height};
    // The minimum is 120 by 80. Pulling the top down by 90 therefore stops at height 80, with y =
    // 120 and the bottom still at 200.
    window.SetSizeLimits(120, 80, maximum.x, maximum.y, [&](int w, int h) { heard = {w, h}; });
    Drag(grab, grab + by);
    // The button is up by now, so this must not move the window any further.
    MoveTo({0, 0});
    EXPECT_EQ(window.ScreenRect(), expected);
    EXPECT_EQ(heard, (Point{expected.width, expected.height}));
    EXPECT_EQ(window.closeBox.x, expected.width - 16);
  }
}

TEST_F(WindowTest, TheCloseBoxClicksAndNeverMovesTheWindow) {
  Drag(CenterOf(window.closeBox), {400, 300});
  EXPECT_EQ(window.ScreenRect(), kStart);
  // A click needs the release to be on the box too.
  EXPECT_FALSE(window.closeBox.clicked);

  Click(window.closeBox);
  EXPECT_TRUE(window.closeBox.clicked);
  window.shown = false;
  Frame();
  // The flag does not outlast a frame in which the window is hidden.
  EXPECT_FALSE(window.closeBox.clicked);
}

TEST_F(WindowTest, APressRaisesItAndDoesNotReachWhatItCovers) {
  CWindow below;
  CPushButton covered;
  below.Create(150, 120, 200, 100, "", &root);
  covered.Create(10, 30, 64, 16, "", &below);

  Click(covered);
  EXPECT_FALSE(covered.clicked);
  // This point is outside the first window, which ends at (300, 200), but inside the second, which
  // reaches (350, 220). The right button raises a window as well.
  ClickAt({340, 210}, MouseButton::Right);
  EXPECT_TRUE(covered.HasFocus());
  Click(covered);
  EXPECT_TRUE(covered.clicked);
}

TEST_F(WindowTest, TheShadowIsHalfAsDarkAsTheFrameIsOpaque) {
  constexpr Point kInShadow{200, 201};
  // The two shades stand as 2 to 3, like a half and three quarters of one colour: 0x20 to 0x30,
  // 0x30 to 0x48. An opaque frame's shadow takes half the light, and a half opaque one's a
  // quarter.
  EXPECT_LE(ColorDistance(Picture().At(kInShadow.x, kInShadow.y), 0xFF203040), 1);
  window.UpdateHover();
  EXPECT_LE(ColorDistance(Picture().At(kInShadow.x, kInShadow.y), 0xFF304860), 1);
  const ScopedValue off(CurrentSettings.windowShadow, false);
  EXPECT_EQ(Picture().At(kInShadow.x, kInShadow.y), kBackdrop);
}

}  // namespace
}  // namespace maravel
