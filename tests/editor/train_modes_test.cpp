// Putting trains on the track, riding with them, and giving them routines.

#include "editor/editor_rig.h"
#include "foundation/core/scoped_value.h"
#include "foundation/draw/view.h"
#include "layout/lockstep.h"
#include "layout/simulation_settings.h"
#include "layout/train/train_group.h"
#include "shell/build_mode.h"
#include "ui/list_view.h"
#include "ui/popup_menu.h"

namespace maravel {
namespace {

// A station at the origin, whose western track goes on north to a point. The train has two cars.
class TrainModesTest : public EditorTest {
 protected:
  static constexpr Vector3 kOnTrack{-2, kRailTop, 10}, kStationHouse{15, 3, 0};

  // The two tracks begin at z = 51 and z = 49, a metre to either side of the place where they meet
  // the station's track. One goes straight on and the other bears off to x = -40, which makes the
  // point that Junction() looks for.
  TrainModesTest() {
    Place(ModeId::BuildStation, {0, 0, 0});
    Lay({{-2, 0, 51}, {-2, 0, 280}});
    Lay({{-2, 0, 49}, {-40, 0, 200}});
    FormTrain(2);
    View({0, 0, 10}, 150);
  }

  static CTrainGroup& Train() { return *CurrentLayout->TrainGroups().at(0); }
  // Dereferences the search result unchecked, so it needs a track with at least one point; with
  // several, the first in the list is taken.
  static CRailConnector& Junction() {
    return *std::ranges::find_if(Track().Connectors(), &CRailConnector::IsPoint);
  }

  // Of the side panel.
  CListView& List(int index) const {
    std::vector<CListView*> lists = All<CListView>();
    std::ranges::sort(lists, {}, &CControl::y);
    return *lists.at(index);
  }
  // Row 0 is the default routine, so the first train is in row 1; its last column tells which
  // setting it uses.
  std::string SettingOfTrain() const { return List(0).GetItem(1)->columns.back(); }

  // A null group means the default routine. A train without a routine of its own gets the default
  // one from FindList, whereas ListOf would give null.
  static std::vector<PointChoice> Choices(const CTrainGroup* group) {
    std::vector<PointChoice> choices;
    for (const auto& element : Junction().pointInst.FindList(group).Elements())
      choices.push_back(static_cast<CPointElement&>(*element).point);
    return choices;
  }
};

TEST_F(TrainModesTest, AClickSetsTheSelectedTrainAndTheKeysChooseItsLever) {
  CurrentSimulation.manualControl = true;
  CurrentTrainGroup = nullptr;
  Enter(ModeId::SetTrain);
  ClickWorld(kOnTrack);
  EXPECT_EQ(BoxText(), LanguageTexts.NoConsistSelected);
  Confirm();

  Tap(Key::Tab);
  ClickWorld(kOnTrack);
  ASSERT_TRUE(Train().IsEnabled());
  EXPECT_EQ(Train().targetSpeed, 0);
  Look("set_train");
  Tap(Key::Delete);
  EXPECT_FALSE(Train().IsEnabled());

  script::KeyDown(Key::LeftShift);
  ClickWorldWith(Key::LeftCtrl, kOnTrack);
  EXPECT_LT(Train().targetSpeed, -100);
  Tap(Key::Backspace);
  // The click falls on the other track, at x = 2. Had it placed the train again, the check below
  // would find the car there instead of at x = -2.
  ClickWorldWith(Key::LeftCtrl, {2, kRailTop, 10});  // Now that is the gesture that splits it.
  script::KeyUp(Key::LeftShift);
  EXPECT_NEAR(Train().Cars()[0]->pos.x, -2, 0.1f);

  ClickCloseBox(LanguageTexts.ConsistList);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
}

TEST_F(TrainModesTest, TheViewFindsARunningTrainAndFollowsItOrRidesInIt) {
  CurrentSimulation.manualControl = true;
  // This second train is never put on the track, so Tab has to pass over it below.
  CurrentLayout->AddTrainGroup();
  Enter(ModeId::TrainView);
  Tap(Key::Tab);
  EXPECT_EQ(BoxText(), LanguageTexts.NoConsistSet);
  Confirm();

  CurrentTrainGroup = &Train();
  Enter(ModeId::SetTrain);
  ClickWorld(kOnTrack);
  Enter(ModeId::TrainView);
  Tap(Key::Tab);
  EXPECT_EQ(CurrentTrainGroup, &Train());
  Hold(Key::Right, 60);
  EXPECT_GT(Train().CurrentSpeed(), 0);
  const auto& cars = Train().Cars();
  // The camera looks at the middle of the two cars from outside; after Space it sits near the
  // front coupling and looks ahead along the first car.
  EXPECT_LT(Distance(GetCamera()->focus, (cars[0]->pos + cars[1]->pos) / 2), 2);

  Tap(Key::Space);
  EXPECT_LT(Distance(GetCamera()->Eye(), Train().Cars()[0]->FrontCoupling()), 4);
  EXPECT_GT(Dot(GetViewForward(), cars[0]->dir), 0.99f);
}

TEST_F(TrainModesTest, PointRoutinesAreEditedForAllTrainsOrForOne) {
  using enum PointChoice;
  Enter(ModeId::TravelSetting);
  EXPECT_EQ(HeaderCaption, LanguageTexts.DiaSetting);
  ClickWorld(Junction().Pos() + 3 * kAxisZ);
  EXPECT_TRUE(CurrentMode->IsPausing());
  Fill(*Fields().at(0), "North");
  ClickRow(LanguageTexts.Default);
  Click(LanguageTexts.Left);
  Click(LanguageTexts.Add);
  Click(LanguageTexts.Right);
  Click(LanguageTexts.Add);
  // A new element starts as Random and the choice buttons change the selected one: {Random}
  // becomes {Left}, {Left, Random}, {Left, Right} and finally {Left, Right, Random}.
  EXPECT_EQ(Choices(nullptr), (std::vector{Left, Right, Random}));
  Look("point_setting");
  // One click takes the selected element from the last place to the first, and the next button
  // brings the selection back to the last.
  Click(LanguageTexts.Rew);
  EXPECT_EQ(Choices(nullptr), (std::vector{Random, Left, Right}));
  EXPECT_EQ(List(1).GetSelected(), 0);
  Click(LanguageTexts.Fow);
  EXPECT_EQ(List(1).GetSelected(), 2);
  for (int i = 0; i < 3; ++i) Click(LanguageTexts.Delete);
  EXPECT_EQ(List(1).RowCount(), 1) << "The default routine never stays empty.";

  ClickRow(Train().name);
  EXPECT_EQ(List(1).RowCount(), 0);
  Click(LanguageTexts.Add);
  Click(LanguageTexts.Right);
  EXPECT_EQ(Choices(&Train()), std::vector{Right});
  EXPECT_EQ(SettingOfTrain(), LanguageTexts.IndividualSetting);
  Click(LanguageTexts.UseDefaultSetting);
  // While the default is in use the train's own routine is set aside, not lost: the second click
  // brings {Right} back.
  EXPECT_EQ(Choices(&Train()), std::vector{Random});
  Click(LanguageTexts.UseDefaultSetting);
  EXPECT_EQ(Choices(&Train()), std::vector{Right});
  // Choosing the train again shows its own routine with nothing chosen in it, and no editor yet.
  ClickRow(LanguageTexts.Default);
  ClickRow(Train().name);
  EXPECT_EQ(List(1).GetSelected(), -1);
  EXPECT_EQ(Find(LanguageTexts.Action), nullptr);
  ClickRow(List(1).GetItem(0)->Text());
  EXPECT_NE(Find(LanguageTexts.Action), nullptr);
  Click(LanguageTexts.Delete);
  // Deleting the last element removes the train's list itself, so the train follows the default
  // again.
  EXPECT_EQ(Junction().pointInst.ListOf(&Train()), nullptr);
  EXPECT_EQ(SettingOfTrain(), LanguageTexts.Default);

  Click(LanguageTexts.Close);
  EXPECT_FALSE(CurrentMode->IsPausing());
  EXPECT_EQ(Junction().pointInst.name, "North");
}

TEST_F(TrainModesTest, AChangeOfSceneClosesThePanelAndItsMenu) {
  CScene* const scene = CurrentScene;
  CurrentLayout->AddScene(scene->SurfacePlugin());
  Tap(Key::LeftCtrl, Key::Up);
  Enter(ModeId::TravelSetting);
  ClickWorld(Junction().Pos() + 3 * kAxisZ);
  // Leaves a menu open on top of the panel, so that the change of scene has both to close.
  ClickAt(CenterOf(List(1)), MouseButton::Right);
  MoveTo({500, 100});
  ASSERT_TRUE(OpenPopupMenu);
  Tap(Key::LeftCtrl, Key::Down);
  Frame();
  EXPECT_FALSE(CurrentMode->IsPausing());
  EXPECT_FALSE(OpenPopupMenu);
}

TEST_F(TrainModesTest, ATimetableTakesTimesInRangeAndAStopPosition) {
  CurrentTrainGroup = nullptr;
  Enter(ModeId::TravelSetting);
  ClickWorld(kStationHouse);
  // Holds the default entry by reference, so the checks below see each edit made through the
  // panel.
  const auto& stop = CurrentScene->Stations().at(0)->Timetable().Take(nullptr);
  Fill(*Fields().at(1), "25");
  Fill(*Fields().at(2), "75");
  Fill(*Fields().at(3), "-1");
  // The hours may exceed a day here, while minutes stop at 59 and a negative number of seconds
  // becomes 0.
  EXPECT_EQ(std::tuple(stop.hours, stop.minutes, stop.seconds), std::tuple(25, 59, 0));
  Click(LanguageTexts.DeptTime);
  Click(LanguageTexts.Return);
  // As a departure time the hour must lie within the day, so 25 is cut to 23.
  EXPECT_EQ(stop.hours, 23);
  EXPECT_EQ(stop.action, DiaAction::Return);
  EXPECT_EQ(List(1).GetItem(0)->Text(), stop.GetLabel());

  const Point middle = Find(LanguageTexts.Action)->GetScreenPos() + Point{120, 78};
  Drag(middle, middle + Point{26, 0});
  // The bar covers 3 units in 208 pixels, so 26 pixels make 0.375.
  EXPECT_FLOAT_EQ(stop.offset, 3 * 26 / 208.0f);
  Drag(middle, middle + Point{26, 12});
  // With the pointer 12 pixels lower, the same 0.375 is rounded to 0.4.
  EXPECT_FLOAT_EQ(stop.offset, 0.4f);
  Look("dia_setting");
  Drag(middle, middle - Point{110, 0});
  // 110 pixels to the left would give about -1.59, which is held at the limit of -1.
  EXPECT_EQ(stop.offset, -1);

  Undo();
  EXPECT_FALSE(CurrentMode->IsPausing());
}

TEST_F(TrainModesTest, UnderManualControlAClickThrowsThePoint) {
  CurrentSimulation.manualControl = true;
  Enter(ModeId::TravelSetting);
  const int before = Junction().PointState();
  ClickWorld(Junction().Pos() + 3 * kAxisZ);
  // A point has the states 0 and 1, so 1 - before is the other one.
  EXPECT_EQ(Junction().PointState(), 1 - before);
  Look("throw_point");
  TakeSounds();
  ClickWorld(kStationHouse);
  EXPECT_EQ(TakeSounds(), std::vector{SkinSound::Error});
  EXPECT_FALSE(CurrentMode->IsPausing());
}

// It lets no step pass.
struct StalledSession final : Lockstep {
  void UpdateSyncClock() override {}
  void SendSyncMessage(int) override {}
  void ApplyNetEvents(int) override {}
  int ConfirmedTick() const override { return -1; }
  int NextTick() const override { return -1; }
  void QueuePointToggle(ObjectId, int) override {}
  // Records the train and the direction instead of acting on them, so a test can see what was
  // asked of the session.
  void QueueTrainControl(ObjectId group, ObjectId, int, float, int direction) override {
    queued.emplace_back(group, direction);
  }
  void QueueTrainCouple(ObjectId, ObjectId, int, int) override {}
  void ShowNotice(std::string_view) override {}

  std::vector<std::pair<ObjectId, int>> queued;
};

TEST_F(TrainModesTest, ASessionAllowsNoEditAndQueuesThePlacement) {
  StalledSession session;
  // Declared after the session, so it is destroyed first and puts the old pointer back while the
  // session still exists.
  const ScopedValue<Lockstep*> active(ActiveSession, &session);
  const float length = TrackLength();
  for (const ModeId mode : {ModeId::BuildRail, ModeId::BuildStation}) {
    BeginBuilding(mode);
    EXPECT_FALSE(FindMode<CBuildMode>(mode)->IsDragging());
  }
  for (const ModeId mode : {ModeId::EditRail, ModeId::EditStation}) {
    Enter(mode);
    ClickWorld(kOnTrack);
    Tap(Key::Delete);
  }
  // Exact equality is meant: not even a small change of the track is allowed.
  EXPECT_EQ(TrackLength(), length);
  EXPECT_EQ(CurrentScene->Stations().size(), 1u);

  Enter(ModeId::SetTrain);
  ClickWorldWith(Key::LeftCtrl, kOnTrack);
  // The train is not placed by the click itself; the request waits in the session, which never
  // lets a step pass. Ctrl shows in the direction 1.
  EXPECT_FALSE(Train().IsEnabled());
  EXPECT_EQ(session.queued, (std::vector{std::pair{Train().Id(), 1}}));
}

}  // namespace
}  // namespace maravel
