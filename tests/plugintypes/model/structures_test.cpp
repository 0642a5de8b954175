/*
 * Loads structure, surface and station plugins from short texts and checks their error reports,
 * object trees, hit tests, platforms and preview, including texts of the first edition. Small
 * helpers assemble the text, the rig loads it, and an instance is posed before anything is drawn,
 * hit or built from it. A station passes each platform as a route to a builder or a drawing
 * callback, which the tests use to record the result. Plugin lists, current plugins and the pick
 * query are global.
 */
#include <gmock/gmock.h>

#include "foundation/core/command_line.h"
#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "foundation/draw/view.h"
#include "plugin/effects/particles.h"
#include "plugin/objects/pick_query.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/track/layer_plugins.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/rail_plugin.h"
#include "support/definition_rig.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

std::string BoxAt(const char* name, const char* point) {
  return Format(R"(Object3D "%s"{ ModelFileName = "Box.x"; Joint3D "_LOCAL"{ AttachCoord = %s; } })", name,
                point);
}

// The given keys go first because Coord has to come last. The platform itself is a straight line,
// 50 long and one unit to the side.
std::string Platform(const std::string& keys) {
  return "Platform{ " + keys + " Coord = 1, 0, 0; Coord = 1, 0, 50; }";
}

// "Hall" becomes object 0 and "Table", three units up, object 1; platforms name the table as their
// parent even though it is defined after them.
std::string Station(const std::string& platforms) {
  return "StationInfo{}" + platforms + "PrimaryAssembly{" + BoxObject("Hall") + BoxAt("Table", "(0, 3, 0)") +
         "}";
}

// Keeps a copy of each route, so the tests can look at them after BuildPlatforms has returned.
struct RecordingBuilder final : PlatformBuilder {
  void LayPlatform(const PlatformRoute& route) override { routes.push_back(route); }

  std::vector<PlatformRoute> routes;
};

class StructureTest : public testing::Test {
 protected:
  ~StructureTest() override { FreePluginLists(); }

  // The program directory points at the test data only while the lists are read, and is restored
  // on return.
  void LoadStockLists() {
    const ScopedValue directory(ProgramDirectory, DataDirectory());
    for (const PluginKind kind : kPluginKinds) PluginsOf(kind).LoadAll();
  }

  DefinitionRig rig;
};

TEST_F(StructureTest, ReportsFaultsWithTheirPluginAndLine) {
  const auto isOnLine2 = [](const char* plugin, const std::string& message) {
    return AllOf(HasSubstr(plugin), HasSubstr("Line 2\n"), HasSubstr(message));
  };
  const LanguageTable& texts = LanguageTexts;
  // A correct text gives an empty report, which shows that the errors below come from the faults
  // put in.
  EXPECT_EQ(rig.ErrorOf<CStructPlugin>("StructInfo{} PrimaryAssembly{}"), "");
  for (const char* body : {"StructInfo{\nA = 1; }", "StructInfo{} PrimaryAssembly{}\nmore"}) {
    EXPECT_THAT(rig.ErrorOf<CStructPlugin>(body), isOnLine2("Struct <Test>", texts.SyntaxError));
  }
  // The missing SizeZ is noticed only at the closing brace, which is why that brace stands on the
  // second line.
  EXPECT_THAT(rig.ErrorOf<CSurfacePlugin>("SurfaceInfo{ SizeX = 1;\n}"),
              isOnLine2("Surface <Test>", texts.SyntaxError));

  const std::pair<std::string, std::string> platformCases[] = {
      {"\nTrackNum = 0;", texts.InvalidTrackNum},
      {"\nTrackNum = 2000000000; TrackInterval = 4;", texts.InvalidTrackNum},
      {"TrackNum = 2;\n", texts.SyntaxError},
      {"TrackNum = 1;\nTrackInterval = 4;",
       texts.TrackIntervalNotRead + " (" + texts.TwoControlPointNeeded + ")"},
      {"ParentObject = \"Table\";\nRailPlugin = \"\";",
       "Coord is expected here; RailPlugin stands in its place (the keys of a Platform "
       "come in this order: TrackNum, TrackInterval, Stoppable, OpenDoor, "
       "RailPlugin, TiePlugin, GirderPlugin, PierPlugin, LinePlugin, PolePlugin, "
       "LiftRailSurface, EnableCant, ParentObject, Coord)"},
      {"\nCoord = 1, 0;", texts.TwoControlPointNeeded + " (Coord is expected here)"},
      {"\nTiePlugin = \"Gone\";", texts.LackedPlugin + " (" + texts.Tie + "): \"Gone\""},
      {"\nParentObject = \"table\";\n", texts.UndefinedObject + ": \"table\""},
  };
  for (const auto& [keys, message] : platformCases) {
    EXPECT_THAT(rig.ErrorOf<CStationPlugin>(Station(Platform(keys))), isOnLine2("Station <Test>", message));
  }
}

// A tree may hold many thousands of objects, each found by name as it is read and by those that hang on it.
TEST_F(StructureTest, FindsEachOfManyObjectsByItsName) {
  constexpr int kCount = 100'000;
  std::string objects;
  for (int i = 0; i < kCount; ++i) {
    // Each object hangs on the one before it, so the tree is as deep as it is large, and a walk
    // that recursed once per level would be 100,000 calls deep.
    objects += Format(R"(Object3D "O%d"{ ModelFileName = ""; Joint3D "%s"{ AttachCoord = (0, 0, 1); } })", i,
                      i == 0 ? "_LOCAL" : Format("O%d", i - 1));
  }
  auto& plugin = rig.Load<CStructPlugin>("StructInfo{} PrimaryAssembly{" + objects + "}");
  ASSERT_EQ(plugin.Objects().size(), kCount);
  for (const int i : {0, kCount / 2, kCount - 1})
    EXPECT_EQ(plugin.FindObject(Format("O%d", i)), plugin.Objects()[i].get());
  EXPECT_EQ(plugin.FindObject("O"), nullptr);
}

TEST_F(StructureTest, AHeldSimulationShowsSwitchesButMovesNothing) {
  const OffscreenDevice device;
  auto& plugin = rig.Load<CStructPlugin>(
      R"(StructInfo{} DefineSwitch "Big"{ Entry = "no"; Entry = "yes"; } PrimaryAssembly{)" +
      BoxObject(
          "Box",
          R"(If "Big"{ ChangeModel = "Box.x", 4; StaticMove{ Displacement = (0, 9, 0); AnimationTime = 1; } })") +
      "}");
  TestInstance house(plugin);
  house.SetPose({0, 0, 20}, kAxisZ, kAxisY);
  plugin.PoseInstance(house);
  house.SetSwitch(0, 1);
  const CFrame& frame = house.state.frames[0];
  LookAt({}, kAxisZ, kAxisY);
  BeginFrame(kBlack);

  // While time runs, drawing leaves the new switch value alone, and the scale stays 1.
  plugin.RenderInstance(house);
  EXPECT_EQ(frame.GetScale(), 1);
  // With time held, drawing itself has to show the switch's effect: the larger model appears, as
  // the lit pixel off the centre shows, but the move does not begin.
  const ScopedValue held(SpeedFactor, 0);
  for (int i = 0; i < 5; ++i) plugin.RenderInstance(house);
  EXPECT_NE(ReadPixel(320 + 50, 240), kBlack);
  EXPECT_EQ(frame.GetTranslation().y, 0);

  // SpeedFactor is still 0, yet the box moves: AnimateInstance advances the model whenever it is
  // called.
  for (int i = 0; i < 5; ++i) plugin.AnimateInstance(house);
  EXPECT_GT(frame.GetTranslation().y, 0);
  SetPickRegion(PickKind::Nearest, {320, 240}, {});
  plugin.TestPickInstance(house);
  EXPECT_EQ(PickQuery.bestFrame, &frame);
  // The query is global and points into a frame of this house, which is destroyed when the test
  // ends.
  PickQuery.ForgetBest();
}

TEST_F(StructureTest, ASurfaceFindsTheNearestHitAndKeepsPointsInside) {
  // The highest box is listed second, so neither the first nor the last hit found is the nearest.
  auto& surface = rig.Load<CSurfacePlugin>("SurfaceInfo{ SizeX = 100; SizeZ = 60; } PrimaryAssembly{" +
                                           BoxAt("Low", "(0, 1, 0)") + BoxAt("High", "(0, 5, 0)") +
                                           BoxAt("Middle", "(0, 3, 0)") + "}");
  EXPECT_FALSE(surface.FindObject("Low")->castShadow);
  TestInstance ground(surface);
  surface.PoseInstance(ground);
  // The box centred at 5 is one unit high: a ray from above meets its top at 5.5, and among back
  // faces its underside at 4.5.
  EXPECT_FLOAT_EQ(surface.HitTest({0.1f, 50, 0.2f}, -kAxisY).value().point.y, 5.5f);
  EXPECT_FLOAT_EQ(surface.HitTest({0.1f, 50, 0.2f}, -kAxisY, PickSides::Back).value().point.y, 4.5f);
  EXPECT_FALSE(surface.HitTest({2, 50, 0}, -kAxisY));

  // The sizes are full widths, so the limits are 50 and 30 to either side. A point outside is
  // moved onto the edge with its height unchanged, and the edge itself counts as inside.
  Vector3 point{51, 5, -99};
  EXPECT_FALSE(surface.Contains(point));
  EXPECT_EQ(point, (Vector3{50, 5, -30}));
  EXPECT_TRUE(surface.Contains(point));
}

TEST_F(StructureTest, AStationLaysEachPlatformWithItsParts) {
  LoadStockLists();
  // The lists must be loaded by now, since the current plugins are looked up in them.
  CurrentRailPlugin = PluginsOf<CRailPlugin>().Find("Basic_Narrow");
  CurrentGirderPlugin = PluginsOf<CGirderPlugin>().Find("Basic_NG_SingleConcrete");
  CurrentLinePlugin = PluginsOf<CLinePlugin>().Find("Basic_PlainCatenary");
  // A tie plugin that is not installed does not keep the station from loading.
  auto& plugin = rig.Load<CStationPlugin>(Station(
      Platform(R"(TrackNum = 3; TrackInterval = 4; OpenDoor = yes, no; TiePlugin = "NotInstalled";)") +
      Platform(
          R"(TrackNum = 2; TrackInterval = 4; RailPlugin = ""; GirderPlugin = "Basic_NG_DoubleConcrete";)") +
      Platform(R"(Stoppable = no; GirderPlugin = ""; ParentObject = "Table";)")));
  TestInstance station(plugin);
  station.SetPose({100, 0, 0}, kAxisX, kAxisY);
  RecordingBuilder builder;
  plugin.BuildPlatforms(station, builder);

  // One route comes from each Platform statement, however many tracks it has: here 3, 2 and 1.
  ASSERT_EQ(builder.routes.size(), 3u);
  const auto& routes = builder.routes;
  // The station faces along x, so its right is -z: one unit to the side becomes z = -1, and 50
  // ahead becomes x = 150.
  EXPECT_THAT(routes[0].points, ElementsAre(Vector3{100, 0, -1}, Vector3{150, 0, -1}));
  EXPECT_THAT(routes[0].platform.openDoor, ElementsAre(true, false));
  EXPECT_EQ(routes[0].parts.rail, CurrentRailPlugin);
  EXPECT_FALSE(routes[0].parts.girder);  // It is not ticked.
  EXPECT_EQ(routes[2].parts.tie->GetName(), CTiePlugin::kType.defaultName);
  EXPECT_FALSE(routes[2].parts.rail);
  EXPECT_EQ(routes[2].platform.parentObject, 1u);
  // A platform with a parent object is passed on in that object's own coordinates, not in those of
  // the world.
  EXPECT_EQ(routes[2].points[1], (Vector3{1, 0, 50}));
}

// The fuzzer's seed: it reaches nothing once it no longer loads.
TEST_F(StructureTest, AStationWithEveryStatementLoadsAndRuns) {
  LoadStockLists();
  const Path file = SourceDirectory() / "tests/fuzz/corpus/plugin/every_statement.txt";
  CStationPlugin& plugin = *rig.Open<CStationPlugin>(ReadFile(file).value(), Edition::Second);
  TestInstance station(plugin);
  for (int step = 0; step < 3; ++step) plugin.AnimateInstance(station);
  // Particles exist only if the steps really reached the effects, so this catches a text that
  // loads but does nothing.
  EXPECT_FALSE(LiveParticles().empty());
}

TEST_F(StructureTest, ReadsTheFirstEdition) {
  CStructPlugin* const structure =
      rig.Open<CStructPlugin>(std::string(5000, 'x') + " Somebody 4", Edition::First);
  ASSERT_TRUE(structure);
  TestInstance hut(*structure);
  structure->PoseInstance(hut);
  // A model of this edition is drawn at half size and turned round, which the axis shows by its
  // length and its sign.
  EXPECT_EQ(hut.state.frames.at(0).GetAxisZ(), (Vector3{0, 0, -0.5f}));
  EXPECT_TRUE(hut.state.frames[0].GetMesh());

  const CSurfacePlugin* const surface =
      rig.Open<CSurfacePlugin>("Plain Somebody 1 100 50 more", Edition::First);
  ASSERT_TRUE(surface);
  // The sizes in the text are doubled.
  EXPECT_EQ(surface->SizeX(), 200);
  EXPECT_EQ(surface->SizeZ(), 100);

  const CStationPlugin* const station = rig.Open<CStationPlugin>(
      "Halt Somebody 1 3\r\n(1,2,3),(1,2,3)\r\n(0,0,4),(0,0,5)\r\n(9,0,0),(9,0,1)", Edition::First);
  ASSERT_TRUE(station);
  ASSERT_EQ(station->Platforms().size(), 2u);
  // Points are doubled too, with x and z negated: (1,2,3) becomes (-2,4,-6). The first pair is one
  // point given twice, so it makes no platform of its own but becomes the start of the next; three
  // pairs thus give two platforms.
  EXPECT_THAT(station->Platforms()[0].coords,
              ElementsAre(Vector3{-2, 4, -6}, Vector3{0, 0, -8}, Vector3{0, 0, -10}));

  // Listed by their headers, and refused with a reason when first used.
  const std::string unusable = "--------------------\n" + LanguageTexts.OldNumberUnusable;
  EXPECT_EQ(FatalMessageOf([&] { rig.Open<CStructPlugin>("A B 0", Edition::First); }),
            "Struct <Test>\nLine 1\n--------------------\n 0\n" + unusable);
  EXPECT_EQ(FatalMessageOf([&] { rig.Open<CSurfacePlugin>("A B 2 100\n", Edition::First); }),
            "Surface <Test>\nLine 2\n--------------------\n\n" + unusable);
  EXPECT_EQ(FatalMessageOf([&] { rig.Open<CStationPlugin>("A B 2", Edition::First); }),
            "Station <Test>\nLine 1\n--------------------\nA B 2\n" + unusable);
  // Two pairs are announced and only one follows.
  EXPECT_EQ(FatalMessageOf([&] { rig.Open<CStationPlugin>("A B 2 2 (0,0,0),(0,0,1)", Edition::First); }),
            "Station <Test>\n" + LanguageTexts.PlatformReadError);
  // A single pair whose points are equal leaves one point, and there is no later pair for it to
  // join.
  EXPECT_EQ(FatalMessageOf([&] { rig.Open<CStationPlugin>("A B 2 1 (0,0,0),(0,0,0)", Edition::First); }),
            "Station <Test>\n" + LanguageTexts.TwoControlPointNeeded);
}

TEST_F(StructureTest, TheDetailsCountPlatformsAsTheyAreNumbered) {
  std::string shown;
  const ScopedValue listener(OnPluginSelected,
                             [&](const CPlugin&, const std::string& text) { shown = text; });
  // The count is of tracks, 2 + 1, and not of Platform statements. The listener has to be in place
  // before Select, which calls it.
  rig.Load<CStationPlugin>(Station(Platform("TrackNum = 2; TrackInterval = 4;") + Platform(""))).Select();
  EXPECT_THAT(shown, HasSubstr("\n" + LanguageTexts.PlatformNum + ": 3\n"));
}

TEST_F(StructureTest, APreviewSketchesPlatformsWhereTheyWillLie) {
  const OffscreenDevice device;
  rig.Load<CStationPlugin>(Station(Platform("") + Platform(R"(ParentObject = "Table";)"))).Select();
  std::vector<Vector3> starts;
  const auto draw = [&] {
    BeginFrame(kBlack);
    // Here both routes arrive in world coordinates: the station is at x = 10, so the first starts
    // at 11, and the one on the table three units higher.
    DrawStationPreview({10, 0, 0}, kAxisZ, kAxisY, [&](const PlatformRoute& route) {
      starts.push_back(route.points[0]);
      DrawLine3D(route.points[0], route.points[1], 0xFFFF0000, 0xFFFF0000);
    });
    return CountPixels(ReadFrame(), 0xFFFF0000);
  };
  LookAt({-60, 0, 25}, {0, 0, 25}, kAxisY);
  EXPECT_GT(draw(), 600);
  EXPECT_THAT(starts, ElementsAre(Vector3{11, 0, 0}, Vector3{11, 3, 0}));
  // The preview has to leave both states on for whatever is drawn after it.
  EXPECT_TRUE(Device->State().depthTest && Device->State().lighting);
  // The plugin is still chosen, but with this flag off the callback must draw nothing.
  PreviewPluginSelected = false;
  EXPECT_EQ(draw(), 0);
}

}  // namespace
}  // namespace maravel
