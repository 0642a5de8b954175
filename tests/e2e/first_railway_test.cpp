// From an empty layout to a train that runs to its timetable, by mouse and keys alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "foundation/data/language.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/track/rail_way.h"
#include "layout/train/train_group.h"
#include "layout/view/camera.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/struct_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/skin_plugin.h"
#include "plugintypes/track/layer_plugins.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "shell/scene_mode.h"
#include "support/modeller.h"
#include "ui/edit_ctrl.h"
#include "ui/plugin_tree.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

class FirstRailwayTest : public testing::Test, public Modeller {
 protected:
  FirstRailwayTest() {
    // Its pictures are the manual's, which show a screen of that size.
    if (std::getenv("MARAVEL_FRAMES")) screenSize = Point{1024, 768};
  }

  static CTrainGroup& Train() { return *CurrentLayout->TrainGroups().at(0); }

  // Of the track that trains run on: the ends of the line between two tracks that carries their shared
  // girders, piers and poles stay free.
  static bool IsRunning(const CRailConnector& c) {
    return !c.Slot(c.LinkCount(0) == 0, 0).railWay->IsMultiTrackDummy();
  }
  static auto ConnectorsWith(int links) {
    return std::ranges::count_if(Track().Connectors(), [=](const CRailConnector& c) {
      return c.LinkCount() == links && IsRunning(c);
    });
  }

  // Simulation steps until the train is in that state; -1 if it never is.
  int StepsUntil(TrainState state) {
    const int start = CurrentLayout->FrameCounter();
    for (int frame = 0; frame < 2000 && Train().State() != state; ++frame) Frame();
    return Train().State() == state ? CurrentLayout->FrameCounter() - start : -1;
  }

  // A click on its name in the browser of that mode; gives the plugin.
  template <typename Plugin>
  const Plugin* Choose(ModeId browser, std::string_view folder) {
    Enter(browser);
    Frame();
    const Plugin* plugin = PluginsOf<Plugin>().Find(folder);
    const Rect label = All<CPluginTree>().at(0)->LabelRect(*plugin->TreeNode());
    ClickAt({label.x + 8, label.y + 8});
    return plugin;
  }

  // Both tracks leave the station to the north, climb to 8 m in the west, and come back from the south.
  void LayLoop() {
    // The parts for two tracks that the manual names.
    EXPECT_EQ(Choose<CGirderPlugin>(ModeId::SelectGirder, "Basic_NG_DoubleConcrete"), CurrentGirderPlugin);
    EXPECT_EQ(Choose<CPierPlugin>(ModeId::SelectPier, "Basic_DoubleConcrete"), CurrentPierPlugin);
    EXPECT_EQ(Choose<CPolePlugin>(ModeId::SelectPole, "Basic_NG_Double"), CurrentPolePlugin);
    Enter(ModeId::BuildRail);
    Click(LanguageTexts.Enabled);
    Click(LanguageTexts.Elev);
    Click(LanguageTexts.Girder);
    BeginBuilding(ModeId::BuildRail);
    ClickAtPoint({-2, 0, 51});
    SteerTo({2, 0, 51});
    Look("railway_2_joining");
    ClickAtPoint({2, 0, 51});
    for (const Vector3 corner : {Vector3{0, 0, 250}, {-300, 8, 250}, {-300, 8, -250}, {0, 0, -250}})
      ClickAtPoint(corner);
    ClickAtPoint({-2, 0, -51});
    SteerTo({2, 0, -51});
    Frame(10);
    {
      // The whole loop from high above, looking west, as the wheel and the right button show it while laying.
      const CCamera before = *GetCamera();
      GetCamera()->head = kPi;
      GetCamera()->pitch = 1;
      GetCamera()->dist = 640;
      Look("railway_3_closing");
      *GetCamera() = before;
    }
    ClickAtPoint({2, 0, -51});
    Tap(Key::Escape);
    Click(LanguageTexts.Enabled);
    Click(LanguageTexts.Elev);
    Click(LanguageTexts.Girder);
  }

  // Level: where the marker, as the last frame drew it, reaches out from the place that track would join.
  static Vector3 MarkerDirection() {
    const CFrame& drawn = SkinMarkers.link;
    const Vector3 out = drawn.GetWorldCenter() - drawn.GetTranslation();
    return Normalize(Vector3{out.x, 0, out.z});
  }

  // As the manual says, and gives the direction that the marker showed when the siding was joined on.
  Vector3 LaySidingAsTheManualSays() {
    BeginBuilding(ModeId::BuildRail);
    SteerTo({2, 0, -49});
    // "If the arrow points into the station, move the mouse a little toward the end of the platform."
    for (float z = -49; MarkerDirection().z > 0 && z > -50.5f; z -= 0.25f) SteerTo({2, 0, z});
    const Vector3 marker = MarkerDirection();
    ClickAt(Pointer.position);
    SteerTo({30, 0, -150});
    ClickAt(Pointer.position);
    ClickAt(Pointer.position);
    Tap(Key::Escape);
    Tap(Key::Escape);
    return marker;
  }

  // The length of the track from the one free end back to the points, and the way it leaves them.
  static std::pair<float, Vector3> Siding() {
    const auto freeEnd = std::ranges::find_if(Track().Connectors(),
                                              [](auto& c) { return c.LinkCount() == 1 && IsRunning(c); });
    if (freeEnd == Track().Connectors().end()) return {};
    CRailEndRef at = freeEnd->Slot(0, 0).railWay ? freeEnd->Slot(0, 0) : freeEnd->Slot(1, 0);
    float length = 0;
    for (int ways = 0; ways < 100; ++ways) {
      const CRailWay& way = *at.railWay;
      length += way.GetLength();
      const int far = 1 - at.end;
      if (way.Connector(far).IsPoint()) {
        const Vector3 dir = far == 0 ? way.Frames().front().dir : -way.Frames().back().dir;
        return {length, dir};
      }
      const CRailEndRef next = way.FarSlots(far)[0];
      if (!next.railWay) return {};
      at = next;
    }
    return {};
  }

  // Three of the manual's village houses beside the station, the last pictured as it is placed.
  void BuildHouses() {
    EXPECT_EQ(Choose<CStructPlugin>(ModeId::SelectStruct, "House"), CurrentStructPlugin);
    BeginBuilding(ModeId::BuildStruct);
    ClickAtPoint({-40, 0, -20});
    ClickAtPoint({-40, 0, 0});
    SteerTo({-40, 0, 20});
    Look("railway_4_houses");
    ClickAtPoint({-40, 0, 20});
    Tap(Key::Escape);
    Tap(Key::Escape);
  }

  void GiveTimetable() {
    Enter(ModeId::TravelSetting);
    PanTo({0, 0, 0});
    Frame();
    ClickWorld({15, 3, 0});
    Click(LanguageTexts.UseDefaultSetting);
    std::vector<CEditCtrl*> fields = All<CEditCtrl>();
    std::ranges::sort(fields, {}, [](const CEditCtrl* field) { return field->GetScreenPos().x; });
    Fill(*fields.at(0), "2");
    Look("railway_6_timetable");
    Click(LanguageTexts.Close);
  }
};

TEST_F(FirstRailwayTest, IsBuiltRunSavedAndFoundRunningAgain) {
  Start();
  // Before the sun sets on the work.
  Enter(ModeId::SimulationSetting);
  Click("Day");
  Place(ModeId::BuildStation, {0, 0, 0});
  ASSERT_EQ(CurrentScene->Stations().size(), 1u);
  EXPECT_EQ(ConnectorsWith(1), 4);
  Look("railway_1_station");

  LayLoop();
  ASSERT_EQ(ConnectorsWith(1), 0) << "The loop is not closed.";
  EXPECT_GT(Track().Piers().size(), 20u);
  EXPECT_TRUE(std::ranges::any_of(Track().Connectors(), [](auto& c) { return c.Pos().y > 8; }));

  // It trails for trains that run north, and so needs no routine.
  const Vector3 marker = LaySidingAsTheManualSays();
  EXPECT_LT(marker.z, -0.9f) << "The marker points out of the station.";
  const auto [siding, leaving] = Siding();
  EXPECT_NEAR(siding, 105, 10);
  EXPECT_GT(Dot(leaving, marker), 0.99f) << "The siding leaves where the marker pointed.";
  Tap(Key::LeftCtrl, Key::Z);
  EXPECT_EQ(ConnectorsWith(3), 0);
  Tap(Key::LeftCtrl, Key::Y);
  ASSERT_EQ(ConnectorsWith(3), 1);
  EXPECT_EQ(ConnectorsWith(1), 1);

  BuildHouses();
  ASSERT_EQ(CurrentScene->Structs().size(), 3u);
  EXPECT_TRUE(std::ranges::all_of(CurrentScene->Structs(), [](const auto& house) {
    return house->plugin == PluginsOf<CStructPlugin>().Find("House");
  }));

  FormTrain(3);
  ASSERT_EQ(Train().CarCount(), 3);
  GiveTimetable();
  SetTrain({-302, 8, 0});
  ASSERT_TRUE(Train().IsEnabled());
  Look("railway_5_train");

  // A day takes five minutes, so two hours are 750 steps.
  Tap(Key::Numpad3);
  ASSERT_GT(StepsUntil(TrainState::DoorsOpen), 0);
  EXPECT_EQ(Train().CurrentSpeed(), 0);
  EXPECT_LT(Length(Train().Cars()[1]->pos), 6) << "Its middle car stands at the middle of the platform.";
  EXPECT_NEAR(StepsUntil(TrainState::DoorsClosed), 750, 100);
  ASSERT_GT(StepsUntil(TrainState::Running), 0);
  Tap(Key::Numpad1);
  Frame(30);
  EXPECT_NE(Train().CurrentSpeed(), 0);

  Enter(ModeId::TrainView);
  Frame();
  Look("railway_7_following");
  Tap(Key::Space);
  Look("railway_8_cab");

  Enter(ModeId::File);
  Click(LanguageTexts.SaveAs);
  Answer("first");
  const std::size_t railWays = Track().RailWays().size();
  Restart();

  EXPECT_EQ(CurrentLayout->fileName, "first.mv2");
  EXPECT_EQ(Track().RailWays().size(), railWays);
  EXPECT_EQ(FindLinkFault(), "");
  const Vector3 before = Train().Cars().at(0)->pos;
  Frame(30);
  EXPECT_GT(Distance(before, Train().Cars()[0]->pos), 0.5f);
  EXPECT_TRUE(CurrentScene->Stations().at(0)->Timetable().UsesOwnList(&Train()));
}

}  // namespace
}  // namespace maravel
