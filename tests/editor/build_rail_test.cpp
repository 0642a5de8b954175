// Laying track with the mouse.

#include "editor/editor_rig.h"
#include "editor/track/build_rail_mode.h"
#include "plugintypes/track/railway_options.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

// The chain counts the loose point that follows the mouse as well as the fixed ones.
class BuildRailTest : public EditorTest {
 protected:
  static CBuildRailMode& Mode() { return *FindMode<CBuildRailMode>(ModeId::BuildRail); }
  static std::size_t Points() { return Mode().Chain().Size(); }
};

TEST_F(BuildRailTest, KeysStepBackRestartPauseAndBuild) {
  BeginBuilding(ModeId::BuildRail);
  Tap(Key::Enter);
  Tap(Key::Enter);  // Still at the head.
  EXPECT_EQ(Points(), 2u);
  ClickAtPoint({0, 0, 100});
  ClickAtPoint({50, 0, 150});
  // The two clicks brought the chain from 2 points to 4. Backspace and the right click each take
  // one off, and Delete leaves just the loose one.
  Tap(Key::Backspace);
  ClickAt(Pointer.position, MouseButton::Right);
  EXPECT_EQ(Points(), 2u);
  Tap(Key::Delete);
  EXPECT_EQ(Points(), 1u);

  ClickAtPoint({0, 0, 0});
  ClickAtPoint({0, 0, 80});
  script::Tap(Key::Enter);
  Tap(Key::Escape);
  // The first Escape only pauses the chain and the second leaves the mode. Nothing is built by
  // either.
  EXPECT_FALSE(Mode().IsDragging());
  Tap(Key::Escape);
  ASSERT_TRUE(IsCurrentMode(ModeId::Neutral));
  EXPECT_EQ(TrackLength(), 0);

  BeginBuilding(ModeId::BuildRail);
  // The kept chain ends at 80. A point 3 m further on is too near to be laid, so the track comes
  // to 80 m and not 83.
  SteerTo({0, 0, 83});
  Tap(Key::Enter);
  EXPECT_NEAR(TrackLength(), 80, 0.3f) << "The chain is resumed, and its near point dropped.";
  Tap(Key::Delete);
  EXPECT_FALSE(Mode().IsDragging());
}

TEST_F(BuildRailTest, TrackDrawsThePointToItUnlessSpaceIsHeld) {
  Lay({{0, 0, 0}, {0, 0, 100}});
  script::KeyDown(Key::Space);
  Lay({{2, 0, 50}, {60, 0, 50}});
  script::KeyUp(Key::Space);
  EXPECT_EQ(ConnectorsWith(3), 0);
  // This start is 1 m beside the track and is drawn onto it, which splits it and joins three ends.
  // The start above was 2 m off, but Space was held.
  Lay({{-1, 0, 21}, {-40, 0, 120}});
  EXPECT_EQ(ConnectorsWith(3), 1);
}

TEST_F(BuildRailTest, AChainGoesWithTheTrackThatItIsAttachedTo) {
  Lay({{0, 0, 0}, {0, 0, 60}});
  BeginBuilding(ModeId::BuildRail);
  // One metre past the end at 60, near enough for the chain to be attached to it.
  ClickAtPoint({0, 0, 61});
  ClickAtPoint({0, 0, 150});
  Tap(Key::Escape);
  Enter(ModeId::EditRail);
  View({0, 0, 30}, 300);
  DragOverAll();
  EXPECT_EQ(Points(), 3u);
  Tap(Key::Delete);
  EXPECT_EQ(TrackLength(), 0);
  EXPECT_EQ(Points(), 0u);
}

TEST_F(BuildRailTest, OptionsComeIntoRangeWhenLayingStartsAndAreKept) {
  Enter(ModeId::BuildRail);
  Click(LanguageTexts.Enabled);
  Click(LanguageTexts.Pole);
  Fill(*Fields().at(0), "3");
  Fill(*Fields().at(1), "3.456");
  BeginBuilding(ModeId::BuildRail);
  EXPECT_EQ(Fields().at(1)->GetText(), "3.46");
  ClickAtPoint({0, 0, 0});
  ClickAtPoint({0, 0, 60});
  SteerTo({50, 0, 100});
  Frame(10);
  Look("build_rail");
  Tap(Key::Delete);
  Tap(Key::Escape);

  // Three tracks of 100 m make 300 m. The outer two are two intervals apart: 2 x 3.46 = 6.92 m.
  Lay({{0, 0, 0}, {0, 0, 100}});
  EXPECT_NEAR(TrackLength(), 300, 1);
  EXPECT_NEAR(Distance(Track().RailWays().front().Frames()[0].pos, Track().RailWays().back().Frames()[0].pos),
              6.92f, 0.01f);
  Restart();
  EXPECT_TRUE(CurrentRailwayOptions.multiTrack && !CurrentRailwayOptions.pole);
  EXPECT_EQ(CurrentRailwayOptions.typed.trackNum, 3);
}

}  // namespace
}  // namespace maravel
