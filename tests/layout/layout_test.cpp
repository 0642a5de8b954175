/*
 * Checks the clock, the wind, the stepping, and the lists of train groups, scenes and routine
 * elements, by their values and without looking at a drawn picture. Much of what is checked comes
 * back through globals such as WindVector, SystemSwitches, CurrentTrainGroup and CurrentScene,
 * which the layout's methods update as they run. The settings that stepping reads are globals too,
 * and the tests put them in place with ScopedValue before they step. Within a test the calls build
 * on one another, so their order is part of what is expected.
 */
#include "layout/layout.h"

#include <gmock/gmock.h>

#include "foundation/core/scoped_value.h"
#include "foundation/data/language.h"
#include "layout/editing.h"
#include "layout/lockstep.h"
#include "layout/simulation_settings.h"
#include "layout/train/train_group.h"
#include "plugin/switches/system_switches.h"
#include "support/interface.h"
#include "support/layout_builder.h"
#include "ui/list_view.h"

namespace maravel {
namespace {

using testing::ElementsAre;

TEST(LayoutClockTest, KeepsTheCalendar) {
  LayoutClock clock;
  // 900 advances of 2880 make one day in the loop below, so one advance is 96 seconds of layout
  // time.
  EXPECT_EQ(clock.GetDateCaption(), "01/04/01 (Sun) 12:00");
  // Four years are 1,461 days, or 208 weeks and five days.
  for (int step = 0; step < 1461 * 900; ++step) clock.Advance(2880);
  EXPECT_EQ(clock.GetDateCaption(), "05/04/01 (Fri) 12:00");
  // The count begins at 90 on 1 April: 31 + 28 + 31 days have gone by since New Year.
  EXPECT_EQ(clock.sumDays, 90 + 1461);

  // Both arguments count from zero: 3 is the fourth year, and 1 is February. The three years try
  // the rules for 4, 100 and 400 in turn.
  EXPECT_EQ(DaysInMonth(3, 1), 29);
  EXPECT_EQ(DaysInMonth(99, 1), 28);
  EXPECT_EQ(DaysInMonth(399, 1), 29);
}

TEST(LayoutWindTest, ChangesGentlyAndKeepsItsDirectionInACalm) {
  LayoutWind wind;
  // An advance by no time puts this wind's own value into WindVector, so that the first difference
  // in the loop is not taken from a value left there earlier.
  wind.Advance(0);
  float strongest = 0;
  for (int step = 0; step < 50'000; ++step) {
    const Vector3 before = WindVector;
    wind.Advance(2880);
    // A day is 2,592,000 units, so the wind needs at least half a day to change by 1. One step may
    // change it by about 0.0022, and going from calm to the full 0.5 takes 225 steps or more.
    ASSERT_LE(Distance(before, WindVector), 2880 / 1'296'000.0f);
    strongest = std::max(strongest, Length(WindVector));
  }
  EXPECT_GT(strongest, 0.1f);
  EXPECT_LE(strongest, 0.5f);

  // Copied before the read, as WindDirection is a global. The wind read next starts from a zero
  // vector, which has no direction to offer, so the old one has to stay.
  const Vector3 direction = WindDirection;
  DataReader calm("Wind{ Dir1 = (0, 0, 0); Dir2 = (1, 0, 0); Count = 0; Time = 10; }");
  wind.Read(calm);
  wind.Advance(1);
  EXPECT_EQ(WindDirection, direction);
}

TEST(LayoutTest, StepsAsTheSettingsAsk) {
  LayoutBuilder builder;
  const ScopedValue settings(CurrentSimulation, {.dayLength = 0, .speed = 3});
  builder.Layout().Step();
  EXPECT_EQ(builder.Layout().FrameCounter(), 10);
  // Ten steps of 96 seconds are 960 seconds, which takes the clock from 12:00 to 12:16.
  EXPECT_EQ(SystemSwitches[SystemSwitch::Minute], 16);
  EXPECT_EQ(SystemSwitches[SystemSwitch::Month], 4);

  const ScopedValue viewer(PluginViewerActive, true);
  // While the viewer is active the switches show month 1 and hour 0, although the layout's own
  // clock stands in April, shortly after noon.
  builder.Layout().Step(1);
  EXPECT_EQ(SystemSwitches[SystemSwitch::Month], 1);
  EXPECT_EQ(SystemSwitches[SystemSwitch::Hour], 0);
}

// Stands in for a network session: the two limits are set by the test, and the calls are written
// down in order, "s" for a message sent and "a" for events applied, with the frame's number.
struct ScriptedSession final : Lockstep {
  void UpdateSyncClock() override {}
  void SendSyncMessage(int frame) override { calls += "s" + std::to_string(frame); }
  void ApplyNetEvents(int frame) override { calls += "a" + std::to_string(frame); }
  int ConfirmedTick() const override { return confirmed; }
  int NextTick() const override { return next; }
  void QueuePointToggle(ObjectId, int) override {}
  void QueueTrainControl(ObjectId, ObjectId, int, float, int) override {}
  void QueueTrainCouple(ObjectId, ObjectId, int, int) override {}
  void ShowNotice(std::string_view) override {}

  int confirmed = 0, next = 0;
  std::string calls;
};

TEST(LayoutTest, InASessionStepsOnlyWhatAllAllow) {
  LayoutBuilder builder;
  ScriptedSession session;
  const ScopedValue<Lockstep*> active(ActiveSession, &session);
  const ScopedValue remembered(CurrentSimulation.rememberedSpeed, 2);
  const auto step = [&](int steps, int confirmed, int next) {
    // Assigning a fresh value clears the calls and limits but keeps the object's address, to which
    // ActiveSession points.
    session = {};
    session.confirmed = confirmed;
    session.next = next;
    builder.Layout().Step(steps);
    return session.calls;
  };
  // The frame count carries over between these calls: 0 is applied here, 1 and 2 in the second
  // call, 3 in the third, and 4 and 5 in the last. They can't be reordered.
  EXPECT_EQ(step(10, 0, 0), "s0a0s1");
  EXPECT_EQ(step(10, 3, 9), "s1a1s2a2s3");
  // Ten steps are asked for and 9 is confirmed, but NextTick is 4, so only frame 3 is applied.
  EXPECT_EQ(step(10, 9, 4), "s3a3s4");
  EXPECT_EQ(step(0, 4, 9), "");
  EXPECT_EQ(step(0, 9, 9), "a4a5");  // Paused, but behind.

  // The session is still active, and RecordUndo must then leave the recorder alone; the recorder
  // fails the test if it is called.
  const ScopedValue recorder(UndoRecorder, [] { ADD_FAILURE(); });
  RecordUndo();
}

TEST(LayoutTest, KeepsItsListsAndWhatIsCurrent) {
  InterfaceRig rig;
  LayoutBuilder builder;
  CLayout& layout = builder.Layout();
  // Declarators are evaluated from left to right, so first is the group that was current before
  // the other two were added.
  CTrainGroup *const first = CurrentTrainGroup, *const second = &layout.AddTrainGroup(),
                     *const third = &layout.AddTrainGroup();
  layout.NextTrainGroup(true);
  EXPECT_EQ(CurrentTrainGroup, third);
  // The order is now third, first, second, and the numbers follow the positions.
  layout.MoveTrainGroup(2, 0);
  EXPECT_THAT((std::array{third->number, first->number, second->number}), ElementsAre(0, 1, 2));

  CStation& station = builder.AddStation("QP02", {});
  station.Timetable().GetList(second).useDefault = false;
  CListView view;
  view.Create(0, 0, 300, 100, &rig.root, {"", "", ""});
  layout.FillTrainGroupListMarked(view, station.Timetable());
  EXPECT_EQ(view.SelectedData<CTrainGroup*>(), third);
  EXPECT_THAT(view.GetItem(1)->columns,
              ElementsAre(LanguageTexts.InitialConsist, "0", LanguageTexts.Default));
  EXPECT_EQ(view.GetItem(2)->columns[2], LanguageTexts.IndividualSetting);

  // Current until now was third, yet removing second, the last in the order, makes first current.
  // The timetable also gives up the list that second had of its own.
  layout.RemoveTrainGroup(second);
  EXPECT_EQ(CurrentTrainGroup, first);
  EXPECT_FALSE(station.Timetable().UsesOwnList(second));
  layout.RemoveTrainGroup(third);
  EXPECT_EQ(CurrentTrainGroup, first);
  layout.RemoveTrainGroup(first);
  // With no group left, stepping to the next one has to cope with an empty list and leave the
  // pointer null.
  layout.NextTrainGroup(false);
  EXPECT_FALSE(CurrentTrainGroup);

  CScene& harbour = builder.AddScene("Harbour");
  CScene& last = builder.AddScene("Last");
  layout.NextScene(true);
  EXPECT_EQ(CurrentScene->GetCaption(), "(2/3) Harbour");
  EXPECT_EQ(CurrentCamera, &harbour.Camera());
  layout.RemoveScene(*layout.Scenes()[0]);
  layout.RemoveScene(last);
  EXPECT_EQ(CurrentScene, &harbour);
  // A layout is not left without a scene: removing the last one brings a new initial scene in its
  // place.
  layout.RemoveScene(harbour);
  EXPECT_EQ(CurrentScene->GetCaption(), "(1/1) " + LanguageTexts.InitialScene);
}

TEST(RoutineTest, TrainsTakeTurnsAtTheirList) {
  CPointInst point;
  const CTrainGroup own, other;
  EXPECT_EQ(point.Take(&own).point, PointChoice::Random);  // An empty list makes itself an element.

  CElementList& shared = point.GetList(nullptr);
  // The elements are held through pointers, so these addresses can be compared after later
  // insertions have shifted the positions.
  const CElement* const a = shared.Elements()[0].get();
  const CElement* const c = shared.Elements()[shared.InsertNew(nullptr)].get();
  const CElement* const b = shared.Elements()[shared.InsertNew(a)].get();
  // This gives own a list with an element, but useDefault is still set, so both trains go on
  // drawing from the shared list and get a, b and c between them.
  point.GetList(&own).InsertNew(nullptr);
  EXPECT_THAT((std::array<const CElement*, 3>{&point.Take(&own), &point.Take(&other), &point.Take(&own)}),
              ElementsAre(a, b, c));

  point.GetList(&own).useDefault = false;
  // After three turns the shared list is at a again, so an element other than a shows that own's
  // list was used.
  EXPECT_NE(&point.Take(&own), a);
  shared.Rotate(true);
  // The shared list stood at a, and one rotation with true brings up c, the element before it in
  // the ring.
  EXPECT_EQ(&point.Take(&other, false), c);

  EXPECT_EQ(shared.Remove(b), 1);
  // The result is -1 for an element that is no longer in the list, and below also for the only one
  // left.
  EXPECT_EQ(shared.Remove(b), -1);
  EXPECT_EQ(shared.Remove(c), 0);
  EXPECT_EQ(shared.Remove(a), -1);
}

}  // namespace
}  // namespace maravel
