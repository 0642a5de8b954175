// Placing, selecting and deleting structures and stations.

#include "editor/editor_rig.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/struct_plugin.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

class StructureModesTest : public EditorTest {
 protected:
  static const CStruct& Newest() { return *CurrentScene->Structs().at(0); }

  float BuildAndGetDegrees() {
    Tap(Key::Enter);
    return std::atan2(Newest().dir.x, Newest().dir.z) * 180 / kPi;
  }
};

TEST_F(StructureModesTest, ArrowsTurnTheModelInStepsOfTheSplit) {
  BeginBuilding(ModeId::BuildStruct);
  Tap(Key::Left);
  EXPECT_NEAR(BuildAndGetDegrees(), -1, 0.01f);
  Hold(Key::Right, 17);  // One step for the press, and one for each frame from the eighth.
  EXPECT_NEAR(BuildAndGetDegrees(), 10, 0.01f);
  SteerTo({0, 0, 50});
  Frame(10);
  Look("build_struct");

  ClickAt(Pointer.position, MouseButton::Right);
  Click("32");
  BeginBuilding(ModeId::BuildStruct);
  Tap(Key::LeftCtrl, Key::Left);  // From step 10 to 6, and on to the eighth of a turn below.
  EXPECT_NEAR(BuildAndGetDegrees(), 45, 0.01f);

  Undo();
  EXPECT_EQ(CurrentScene->Structs().size(), 2u);
  ClickCloseBox(LanguageTexts.StructOption);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
}

TEST_F(StructureModesTest, AModelStandsOnTheGroundAndLeansWithItWhenAsked) {
  constexpr Vector3 kHillside{-103, 0, 427};
  Place(ModeId::BuildStruct, kHillside);
  Vector3 point = Newest().pos;
  const SurfacePoint ground = CurrentScene->SnapToSurface(point).value();
  ASSERT_LT(ground.normal.y, 0.999f);
  EXPECT_NEAR(Newest().pos.y, ground.point.y, 0.01f);
  EXPECT_EQ(Newest().up, kAxisY);

  Enter(ModeId::BuildStruct);
  Click(LanguageTexts.FitGradient);
  Place(ModeId::BuildStruct, kHillside);
  EXPECT_NEAR(Distance(Newest().up, ground.normal), 0, 0.001f);
  EXPECT_GT(Newest().dir.z, 0.5f);
}

TEST_F(StructureModesTest, AModelGetsTheChosenAppearanceWhateverItsNeighboursHave) {
  CurrentStructPlugin = PluginsOf<CStructPlugin>().Find("House");
  for (const int kind : {2, 1}) {
    CurrentStructPlugin->chosenSwitchValues = {kind};
    Place(ModeId::BuildStruct, {30.0f * static_cast<float>(kind), 0, 0});
    EXPECT_EQ(Newest().state.switchValues.at(0), kind);
  }
}

TEST_F(StructureModesTest, EachModeSelectsAndDeletesOnlyItsOwnKind) {
  for (const float z : {-60.0f, 0.0f, 60.0f}) Place(ModeId::BuildStruct, {-50, 0, z});
  BeginBuilding(ModeId::BuildStation);
  SteerTo({20, 0, 0});
  Frame(10);
  Look("build_station");
  Tap(Key::Enter);
  Tap(Key::Escape);

  Enter(ModeId::EditStruct);
  View({-50, 0, 20}, 400);
  ClickWorld({-50, 2, 0});
  MoveTo(ScreenPosition({-50, 2, 60}));
  Look("edit_struct");
  Tap(Key::Delete);
  ASSERT_EQ(CurrentScene->Structs().size(), 2u);
  for (const auto& structure : CurrentScene->Structs()) EXPECT_GT(std::abs(structure->pos.z), 50);
  DragOverAll();
  Tap(Key::Delete);
  EXPECT_TRUE(CurrentScene->Structs().empty());
  EXPECT_EQ(CurrentScene->Stations().size(), 1u);
  Undo();

  Enter(ModeId::EditStation);
  DragOverAll();
  Tap(Key::Delete);
  EXPECT_TRUE(CurrentScene->Stations().empty());
  EXPECT_EQ(CurrentScene->Structs().size(), 2u);
  EXPECT_NEAR(TrackLength(), 200, 0.1f) << "A station's track stays.";
}

}  // namespace
}  // namespace maravel
