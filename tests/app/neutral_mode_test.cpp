// Picking, following, warps and points in the neutral mode.

#include "shell/neutral_mode.h"

#include <gtest/gtest.h>

#include "layout/layout.h"
#include "layout/lockstep.h"
#include "layout/simulation_settings.h"
#include "network/session_control.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/struct_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "support/child_process.h"
#include "support/layout_builder.h"
#include "support/program.h"

namespace maravel {
namespace {

// Tests what clicks and keys do in the neutral mode, on a small layout built in code. The text of
// that layout is written to disk before the program starts, so it is loaded like any saved one.
// The positions here serve both to build the layout and to aim the clicks, so moving one moves the
// two together.
constexpr Vector3 kHouse{-30, 0, 20}, kTurnout{0, 0, -40}, kWarp{0, 0, 40}, kFarEnd{-100, 0, 100};

// A house, and a line with a branch that a warp continues in a second scene.
std::string TwoScenes() {
  LayoutBuilder builder;
  CScene& first = builder.Scene();
  first.AddStruct(*PluginsOf<CStructPlugin>().Find("House"), {kHouse});
  first.Camera().Reset(kPi / 2, kPi / 4, 200);
  builder.Lay({{0, 0, -100}, kWarp});
  // The branch leaves the line at this node, which gives the track the point that the Alt-click
  // test looks for.
  builder.Lay({builder.NodeAt(kTurnout, kAxisZ)}, {{20, 0, 30}});
  const CTrackNode entrance = builder.NodeAt(kWarp, kAxisZ);

  // The new scene becomes the current one, so the next track is laid there and not in the first
  // scene.
  builder.Layout().AddScene(DefaultSurfacePlugin);
  builder.Lay({kFarEnd, kFarEnd + kAxisZ * 50});
  builder.Layout().Warps().Connect(entrance, builder.NodeAt(kFarEnd, -kAxisZ));
  // The layout is saved with the first scene current, and the tests expect to begin in it.
  first.MakeCurrent(ActivateCamera::No);
  return LayoutToText(builder.Layout());
}

class NeutralModeTest : public testing::Test, public ProgramRig {
 protected:
  NeutralModeTest() {
    // This must come before Start, which reads the layout.
    directory.Write("Layout/Sample.mv2", TwoScenes());
    Start();
  }

  static CPlacedModel* Picked() { return FindMode<CNeutralMode>(ModeId::Neutral)->Picked().Model(); }
  bool ShowsSwitches() const { return Find(LanguageTexts.AppearanceSetting) != nullptr; }
};

TEST_F(NeutralModeTest, AClickFollowsAModelAndOffersItsSwitches) {
  CStruct& house = *CurrentScene->Structs().front();
  EXPECT_FALSE(ShowsSwitches());
  ClickWorld(kHouse);
  ASSERT_EQ(Picked(), &house);
  ClickRow("Walls");
  ClickRow("Ochre");
  Picture("picked");
  EXPECT_EQ(house.state.switchValues.at(1), 2);
  EXPECT_LT(Distance(GetCamera()->focus, kHouse), 8);

  // Closing the window only puts the switches away; the model stays picked.
  Click(dynamic_cast<CWindow*>(Find(LanguageTexts.AppearanceSetting))->closeBox);
  EXPECT_FALSE(ShowsSwitches());
  EXPECT_EQ(Picked(), &house);
}

TEST_F(NeutralModeTest, ARightClickEscOrDeletionLetsGo) {
  // Deletion has to be the last way, since the two before it need the house to be there for the
  // next round.
  const std::function<void()> ways[] = {[&] {
                                          ClickAt({400, 100}, MouseButton::Right);
                                        },
                                        [&] { Tap(Key::Escape); },
                                        [&] {
                                          Tap(Key::Delete);
                                          Confirm();
                                          Frame();
                                        }};
  for (const auto& letGo : ways) {
    ClickWorld(kHouse);
    ASSERT_TRUE(ShowsSwitches());
    letGo();
    EXPECT_EQ(Picked(), nullptr);
    EXPECT_FALSE(ShowsSwitches());
    EXPECT_FALSE(GetCamera()->TrackTarget());
  }
  EXPECT_TRUE(CurrentScene->Structs().empty());

  Tap(Key::LeftCtrl, Key::Z);
  EXPECT_EQ(CurrentScene->Structs().size(), 1u);
  // The house is picked again before the redo deletes it, so the pick and its window must go even
  // when no Delete key was pressed in this mode.
  ClickWorld(kHouse);
  Tap(Key::LeftCtrl, Key::Y);
  EXPECT_TRUE(CurrentScene->Structs().empty());
  EXPECT_FALSE(ShowsSwitches());
}

TEST_F(NeutralModeTest, ASessionForbidsDeletingAndRunsOnInTheBackground) {
  ASSERT_EQ(StartHost(0, kMinSyncInterval, "Host", "Sample.mv2"), SessionResult::Open);
  BroadcastStart();
  Frame(30);
  ClickWorld(kHouse);
  Tap(Key::Delete);
  Picture("session");
  // Outside a session Delete asks in a box first. Here no box may open, and the error sound is the
  // only answer.
  EXPECT_EQ(BoxText(), "");
  EXPECT_EQ(TakeSounds(), std::vector{SkinSound::Error});

  script::SetFocus(false);
  // Read after the focus is lost, so that only steps made in the background count. Without a
  // session the simulation would rest here.
  const int step = CurrentLayout->FrameCounter();
  EXPECT_TRUE(Eventually([&] {
    Frame();
    return CurrentLayout->FrameCounter() > step + 10;
  }));
  RequestSessionEnd();
  Frame();
  EXPECT_EQ(ActiveSession, nullptr);
}

TEST_F(NeutralModeTest, AWarpIsCentredByOneClickAndTravelledByTheNext) {
  ClickWorld(kWarp);
  EXPECT_EQ(CurrentScene->index, 0);
  EXPECT_LT(Distance(GetCamera()->focus, kWarp), 1);
  // The first click brought the warp to the centre of the view, and only a click on it there leads
  // through to its other end in scene 1.
  ClickWorld(kWarp);
  EXPECT_EQ(CurrentScene->index, 1);
  EXPECT_LT(Distance(GetCamera()->focus, kFarEnd), 1);
}

TEST_F(NeutralModeTest, AltClickThrowsAPointOnlyUnderManualControl) {
  const CRailConnector& point =
      *std::ranges::find_if(CurrentScene->Track().Connectors(), &CRailConnector::IsPoint);
  const int before = point.PointState();
  // Alt stays down for both clicks, so manual control is the only thing that differs between them.
  script::KeyDown(Key::LeftAlt);
  ClickWorld(kTurnout);
  EXPECT_EQ(point.PointState(), before);

  CurrentSimulation.manualControl = true;
  ClickWorld(kTurnout);
  Picture("point");
  // A point has the states 0 and 1, so 1 - before is the other one, whichever it started in.
  EXPECT_EQ(point.PointState(), 1 - before);
}

}  // namespace
}  // namespace maravel
