/*
 * Tests a scene through what its users see of it: snapping to the ground, the switches its models
 * read, picking and deleting structures, and stations with their trains and track. Plugins are
 * partly stock ones and partly written out here as text and loaded through TrackPartRig, while
 * LayoutBuilder holds the layout they are placed in. The checks lean on the globals for the
 * current scene, camera and clock, which have to be set or stepped before a result is read. The
 * last test mixes these edits at random and looks for broken links after each.
 */
#include "layout/scene/scene.h"

#include <gmock/gmock.h>

#include <random>

#include "foundation/core/scoped_value.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/draw/view.h"
#include "layout/editing.h"
#include "layout/simulation_settings.h"
#include "layout/train/train_group.h"
#include "plugin/switches/system_switches.h"
#include "plugintypes/environment/env_plugin.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/train/train_plugin.h"
#include "support/interface.h"
#include "support/layout_builder.h"
#include "support/offscreen_device.h"
#include "support/scripted_input.h"
#include "support/track_parts.h"
#include "ui/modal_boxes.h"

namespace maravel {
namespace {

// A traverser: its switch slides the middle track from one approach track to the other, and joins it there.
constexpr std::string_view kTraverser = R"(
  StationInfo{}
  Platform{ LiftRailSurface = no; Coord = 0, 0, -40; Coord = 0, 0, 0; }
  Platform{ LiftRailSurface = no; Coord = 8, 0, -40; Coord = 8, 0, 0; }
  Platform{ LiftRailSurface = no; ParentObject = "Table"; Coord = 0, 0, 0; Coord = 0, 0, 60; }
  DefineSwitch "Slid"{ Entry = "no"; Entry = "yes"; }
  PrimaryAssembly{
    Object3D "Table"{
      ModelFileName = "Box.x";
      If "Slid"{ StaticMove{ Displacement = (8, 0, 0); AnimationTime = 0; } }
      Joint3D "_LOCAL"{ AttachCoord = (0, 0, 0); }
    }
    If "Slid"{ ConnectRail = 3, 4; } Else{ ConnectRail = 1, 4; }
    ConnectRail = 0, 99;
  })";

// Members are destroyed in reverse order, so the builder with its layout goes before the rig
// through which the plugins were loaded.
class SceneTest : public testing::Test {
 protected:
  // Adds a train of one car and starts it from the middle of the way. Any box that Start has
  // queued is thrown away, so that it can't wait for an answer in the steps that follow.
  CTrainGroup& StartTrain(CRailWay& way) {
    CTrainGroup& train = builder.Layout().AddTrainGroup();
    train.AddCar(*PluginsOf<CTrainPlugin>().Find("Kestrel01"), false);
    train.Start({.end = 0, .distance = way.GetLength() / 2, .railWay = &way}, StartDirection::Forward);
    ClearModalQueue();
    return train;
  }

  TrackPartRig parts;
  LayoutBuilder builder;
};

TEST_F(SceneTest, SnapsAsFarAsItMay) {
  // The ground is a block from 4.5 to 5.5 m high.
  CScene scene(&parts.LoadPart<CSurfacePlugin>(R"(SurfaceInfo{ SizeX = 9; SizeZ = 9; } PrimaryAssembly{
    Object3D "Ground"{ ModelFileName = "Box.x"; Joint3D "_LOCAL"{ AttachCoord = (0.1, 5, 0.2); } } })"),
               nullptr, "");
  // A new scene puts its cursor on top of the ground, not at height 0.
  EXPECT_FLOAT_EQ(scene.cursorPoint.y, 5.5f);

  // The point moves only in a direction that its freedom allows: from 1 the ground is above, so
  // lower alone leaves it there, while raise or both would take it to 5.5. Coming from below it
  // also ends on the top and not on the underside at 4.5.
  const struct {
    float from;
    SnapFreedom freedom;
    float to;
  } cases[] = {{50, {}, 50},
               {50, {.raise = true}, 50},
               {50, {.lower = true}, 5.5f},
               {-50, {.lower = true}, -50},
               {-50, {.raise = true}, 5.5f},
               {1, {.lower = true}, 1},
               {1, {true, true}, 5.5f},
               {9, {.raise = true}, 9},
               {9, {true, true}, 5.5f}};
  for (const auto& [from, freedom, to] : cases) {
    Vector3 point{0, from, 0};
    // The surface is found and its normal returned even where the point may not move to it.
    EXPECT_EQ(scene.SnapToSurface(point, freedom).value().normal, kAxisY);
    EXPECT_NEAR(point.y, to, 1e-4) << from;
  }
  // The block is 1 m wide around x = 0.1, so at x = 3 there is nothing to snap to and the result
  // is empty.
  Vector3 beside{3, 7, 0};
  EXPECT_FALSE(scene.SnapToSurface(beside, {true, true}));
}

TEST_F(SceneTest, TellsItsModelsTheSeasonAndItsNumber) {
  builder.AddScene("Second");
  builder.Layout().Step(1);
  // Serial counts from zero: the scene just added is the second.
  EXPECT_EQ(SystemSwitches[SystemSwitch::Serial], 1);

  const auto seasonInJuly = [] {
    CurrentClock.month = 7;
    // Called for what it writes to the season switch; its result isn't needed.
    CurrentScene->GetSeason();
    return SystemSwitches[SystemSwitch::Season];
  };
  EXPECT_EQ(seasonInJuly(), 1);
  std::string sky = ReadFile(DataDirectory() / "Env/Default/Env2.txt").value();
  // The 11 characters of the search text are skipped, so the minus lands directly before the
  // number and moves the scene to the southern hemisphere, where July is winter: 3 instead of 1.
  sky.insert(sky.find("Latitude = ") + 11, "-");
  CurrentScene->SetEnvPlugin(&parts.LoadPart<CEnvPlugin>(sky.substr(sky.find("EnvInfo"))));
  EXPECT_EQ(seasonInJuly(), 3);
  // A season chosen in the settings overrides both the month and the latitude. The setting counts
  // from one and the switch from zero, so 3 comes out as 2.
  const ScopedValue autumn(CurrentSimulation.season, 3);
  EXPECT_EQ(seasonInJuly(), 2);
}

TEST_F(SceneTest, SelectsStructuresWithABoxAndDeletesThem) {
  InterfaceRig rig;
  CStruct &left = builder.AddStruct("Church", {{-40, 0, 0}}),
          &right = builder.AddStruct("Church", {{40, 0, 0}});
  const auto draw = [&] {
    CurrentCamera->Reset(kPi / 2, 1);
    CurrentCamera->UpdateView(PreviewLight::No);
    builder.Layout().Draw(false);
    return CountPixels(ReadFrame(), 0xFF00FF00);
  };
  // Drags a box over the full height of the screen and returns both flags as text, with 2 for a
  // selected structure: "20" means left only. Deliver has to come before the picks, so that they
  // see the modifier held.
  const auto select = [&](float fromX, float toX, std::optional<Key> modifier) {
    if (modifier) script::KeyDown(*modifier);
    script::Deliver();
    for (const PickKind kind : {PickKind::Box, PickKind::Commit}) {
      SetPickRegion(kind, {fromX, 480}, {toX, 0});
      CurrentScene->SelectStructs(kind);
    }
    if (modifier) script::KeyUp(*modifier);
    return std::to_string(left.flags) + std::to_string(right.flags);
  };
  // Sets up the view first, because the boxes below are matched against where the structures
  // appear on the screen.
  draw();
  EXPECT_EQ(select(0, 320, {}), "20");
  // Shift adds to the selection, and the box may be dragged from right to left.
  EXPECT_EQ(select(640, 320, Key::LeftShift), "22");
  // Without a modifier the new box replaces the selection, so left loses its flag.
  EXPECT_EQ(select(320, 640, {}), "02");
  // The selection is still there, but its green is drawn only while structures are being edited.
  EXPECT_EQ(draw(), 0);
  const ScopedValue editing(CurrentEditSubject, EditSubject::Structs);
  EXPECT_GT(draw(), 200);
  // Left was not selected and right was: the result "00" shows that Ctrl takes away and doesn't
  // toggle, which would have given "20".
  EXPECT_EQ(select(0, 640, Key::RightCtrl), "00");
  EXPECT_FALSE(CurrentScene->DeleteStruct(nullptr));

  int snapshots = 0;
  const ScopedValue recorder(UndoRecorder, [&] { ++snapshots; });
  rig.takeInput = [&] { return left.OnDeleteKey(), false; };
  rig.Tap(Key::Delete);
  // The handler is taken out again so that the frames that follow don't call OnDeleteKey a second
  // time.
  rig.takeInput = nullptr;
  // The key alone deletes nothing; the structure goes only after the Y, and a single undo snapshot
  // is taken for it.
  EXPECT_EQ(CurrentScene->Structs().size(), 2u);
  rig.Tap(Key::Y);
  rig.Frame();
  EXPECT_EQ(snapshots, 1);
  ASSERT_EQ(CurrentScene->Structs().size(), 1u);
  // The one remaining is compared with right, as left may no longer be used after its deletion.
  EXPECT_EQ(CurrentScene->Structs()[0].get(), &right);
}

TEST_F(SceneTest, AStationKnowsOfItsTrainsAndLeavesItsTrackBehind) {
  CStation& station = builder.AddStation("QP02", {{100, 0, 0}, kAxisX});
  ASSERT_EQ(station.Platforms().size(), 2u);
  CPlatform& platform = station.Platforms()[1];
  CRailWay& way = *platform.RailWays().at(0);
  EXPECT_NEAR(platform.GetLength(), 100, 1e-3);
  // The station is turned to lie along x and is 100 m long around x = 100, so this track begins at
  // x = 150.
  EXPECT_NEAR(Distance(way.Frames().front().pos, {150, 0.65f, 2}), 0, 1e-3);

  const CTrainGroup& train = StartTrain(way);
  builder.Layout().Step(30);
  station.Pick(PickKind::Spot);
  // The train is at platform 1, whose bit is 1 << 1, or 2. The sum leaves open which of the two
  // switches reports it.
  EXPECT_EQ(SystemSwitches[SystemSwitch::Approach1] + SystemSwitches[SystemSwitch::Approach2], 0b10);
  ASSERT_EQ(train.Platform(), &platform);

  // From here on platform must not be used, but way and train may: the track stays when its
  // station goes, and both have to drop their pointers to the platform.
  EXPECT_TRUE(CurrentScene->DeleteStation(&station));
  EXPECT_FALSE(train.Platform());
  EXPECT_FALSE(way.platform);
  EXPECT_TRUE(train.IsEnabled());
}

TEST_F(SceneTest, AStationMovesAndJoinsItsTrackAlsoAfterALoad) {
  // The plugin also asks to connect end 99, while its three platforms have only the ends 0 to 5.
  // The station must work in spite of it.
  builder.AddStation(parts.LoadPart<CStationPlugin>(kTraverser).GetName(), {{100, 0, 0}});
  const auto expectAt = [&](int slid, float x) {
    // Looked up anew on each call, because the reload below replaces the stations.
    CStation& station = *CurrentScene->Stations().at(0);
    station.SetSwitch(0, slid);
    builder.Layout().Step(3);
    const CRailWay& table = *station.Platforms().at(2).RailWays().at(0);
    EXPECT_NEAR(Distance(table.Frames().back().pos, {x, 0, 60}), 0, 1e-3);
    // Ends are numbered two to a platform, so the table's near end is 4. It joins end 1 of
    // platform 0 when not slid, and end 3 of platform 1 when slid by 8 m.
    EXPECT_EQ(table.FarSlots(0)[0].railWay, station.Platforms()[slid].RailWays().at(0));
    EXPECT_EQ(builder.LinkFault(), "");
  };
  expectAt(0, 100);
  expectAt(1, 108);
  ASSERT_FALSE(builder.Reload());
  // The switch is already at 1 in the saved layout, so this finds the position and the link that
  // loading restored; the next call then checks that the link can still be undone.
  expectAt(1, 108);
  expectAt(0, 100);
}

TEST_F(SceneTest, ScenesStationsAndTrainsComeAndGoAtRandom) {
  const std::string traverser = parts.LoadPart<CStationPlugin>(kTraverser).GetName();
  // The fixed seed gives the same edits in every run, so the edit number printed with a failure
  // leads back to the same place.
  std::mt19937 random(5);
  const auto below = [&](std::size_t count) { return static_cast<int>(random() % count); };
  // Picks from any scene, not only the current one, and returns null if the chosen scene has no
  // track.
  const auto anyWay = [&]() -> CRailWay* {
    auto& ways = builder.Layout().Scenes()[below(builder.Layout().Scenes().size())]->Track().RailWays();
    return ways.empty() ? nullptr : &*std::next(ways.begin(), below(ways.size()));
  };

  for (int edit = 0; edit < 1500; ++edit) {
    // Fetched again for each edit, since a reload may have replaced the layout and all that
    // belonged to it.
    CLayout& layout = builder.Layout();
    CRailWay *const way = anyWay(), *const other = anyWay();
    const auto& stations = CurrentScene->Stations();
    switch (below(10)) {
      case 0:
        builder.AddStation(below(2) ? traverser : "QP02", {{-20.0f * static_cast<float>(below(30)), 0, 0}});
        break;
      case 1:
        if (!stations.empty()) CurrentScene->DeleteStation(stations[below(stations.size())].get());
        break;
      case 2:
        if (!stations.empty()) stations[below(stations.size())]->SetSwitch(0, below(2));
        break;
      case 3:
        // The two ways may lie in different scenes or be the same one; the links must hold in
        // either case.
        if (way && other) layout.Warps().Connect(way->EndNode(below(2)), other->EndNode(below(2)));
        break;
      case 4:
        if (way) StartTrain(*way);
        break;
      case 5:
        // At least four groups are left, so an index from 0 to 3 always finds one.
        if (layout.TrainGroupCount() > 4) layout.RemoveTrainGroup(layout.GetTrainGroupByIndex(below(4)));
        break;
      case 6: layout.NextScene(below(2)); break;
      case 7:
        // Comes up about once in 40 edits. Scenes are added until there are three, and then one is
        // removed; the cast to void gives both branches the same type.
        if (below(4) == 0)
          layout.SceneCount() > 2 ? layout.RemoveScene(*CurrentScene) : void(builder.AddScene(""));
        break;
      case 8:
        if (below(5) == 0) {
          // No fault at all counts as an empty parse error. Only the parse error is looked at, so
          // another kind of fault doesn't end the test here.
          ASSERT_EQ(builder.Reload().value_or(LayoutFault{}).parseError, "") << edit;
        }
        break;
      default: layout.Step(100);
    }
    ASSERT_EQ(builder.LinkFault(), "") << edit;
  }
}

}  // namespace
}  // namespace maravel
