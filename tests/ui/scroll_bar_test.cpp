/*
 * Drives a scroll bar and a text view with InterfaceRig's simulated mouse, keys and frames, then
 * reads back positions and wrapped lines. The fixture's bar serves the scroll bar tests, while the
 * text view tests each build a rig of their own. Expected rows follow from pixel arithmetic, so
 * resizing a control changes the numbers.
 */
#include "ui/scroll_bar.h"

#include <gmock/gmock.h>

#include "platform/system/code_page.h"
#include "support/interface.h"
#include "ui/text_view.h"

namespace maravel {
namespace {

using testing::ElementsAre;

// Ten rows of a hundred; at its full height the track runs from y = 116 to 316, two pixels a row.
class ScrollBarTest : public testing::Test, public InterfaceRig {
 protected:
  ScrollBarTest() {
    bar.Create(200, 100, 16, 232, &root);
    bar.SetRange(100);
    bar.SetPage(10);
  }

  CScrollBar bar;
};

TEST_F(ScrollBarTest, ArrowsStepOnceAndThenRepeat) {
  ClickAt({208, 324});
  EXPECT_EQ(bar.Position(), 1);
  PressAt({208, 324});
  Frame(10);
  EXPECT_EQ(bar.Position(), 5);
}

TEST_F(ScrollBarTest, PagingStopsWhenTheThumbReachesThePointer) {
  // Row (220 - 116) / 2 = 52 is under the pointer, so pages of ten end at 50, where the thumb
  // covers rows 50 to 59.
  PressAt({208, 220});
  Frame(6);
  EXPECT_EQ(bar.Position(), 10);
  Frame(20);
  EXPECT_EQ(bar.Position(), 50);
}

TEST_F(ScrollBarTest, TheThumbFollowsThePointerAndSnapsBackFromAfar) {
  PressAt({208, 120});
  MoveTo({308, 180});
  EXPECT_EQ(bar.Position(), 30);
  MoveTo({309, 180});
  EXPECT_EQ(bar.Position(), 0);
  // The drag outlives the snap back. 350 pixels down would be row 175, but the last position is
  // 100 - 10 = 90.
  MoveTo({208, 470});
  EXPECT_EQ(bar.Position(), 90);
}

TEST_F(ScrollBarTest, WithoutATrackTheArrowsStillWork) {
  PressAt({208, 120});
  // Two arrows of 16 pixels use up the whole height.
  bar.SetSize(16, 32);
  ReleaseAt({208, 120});
  ClickAt({208, 124});
  EXPECT_EQ(bar.Position(), 1);
}

TEST(TextViewTest, WrapsBetweenWholeCharactersAndScrolls) {
  InterfaceRig rig;
  CTextView view;
  view.Create(0, 0, 50, 40, &rig.root);  // Five bytes by three lines.
  view.SetText("abcdefg\r\n\nfives\na鉄道模型\n"_cp932);
  EXPECT_THAT(view.Lines(), ElementsAre("abcde", "fg", "", "fives", "a鉄道"_cp932, "模型"_cp932));

  rig.ClickAt({5, 20});
  rig.Hold(Key::Down, 20);
  // Six lines less the three in view make 3 the furthest start.
  EXPECT_EQ(view.FirstVisibleLine(), 3);
  view.SetSize(200, 100);
  EXPECT_EQ(view.Lines().size(), 4u);
  EXPECT_EQ(view.FirstVisibleLine(), 0);
}

TEST(TextViewTest, AViewWiderThanTheTextAtlasLosesNothing) {
  InterfaceRig rig;
  CTextView view;
  view.Create(0, 0, 640, 100, &rig.root);
  view.SetText(std::string(100, 'x'));
  EXPECT_THAT(view.Lines(), ElementsAre(std::string(85, 'x'), std::string(15, 'x')));
}

}  // namespace
}  // namespace maravel
