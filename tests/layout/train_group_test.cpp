// What a user does to trains: putting them on the track, driving, coupling and splitting them, and editing
// the track under them.
#include <gtest/gtest.h>

#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/draw/view.h"
#include "layout/lockstep.h"
#include "layout/track/picking.h"
#include "layout/train/rail_blocks.h"
#include "layout/train/train_events.h"
#include "support/interface.h"
#include "support/observers.h"
#include "support/scripted_input.h"
#include "support/train_rig.h"
#include "ui/list_view.h"
#include "ui/modal_boxes.h"

namespace maravel {
namespace {

// Lets every step pass, and notes what is asked of it.
struct RecordingSession final : Lockstep {
  // Registers itself as the active session for its lifetime, so a test can run without a session
  // first, and there should be one at a time.
  RecordingSession() { ActiveSession = this; }
  ~RecordingSession() override { ActiveSession = nullptr; }

  void UpdateSyncClock() override {}
  void SendSyncMessage(int) override {}
  void ApplyNetEvents(int) override {}
  // Far beyond the number of steps that a test takes, so no step has to wait for confirmation.
  int ConfirmedTick() const override { return 1 << 30; }
  int NextTick() const override { return 1 << 30; }
  void QueuePointToggle(ObjectId, int) override {}
  void QueueTrainControl(ObjectId group, ObjectId railWay, int end, float distance, int direction) override {
    // Captures by value, so the event can run after the caller has returned, and more than once.
    // Nothing happens to the train until a test calls it.
    events.push_back([=] { NetSyncSetTrain(group, railWay, end, distance, direction); });
  }
  void QueueTrainCouple(ObjectId group, ObjectId other, int value1, int value2) override {
    events.push_back([=] { NetSyncMergeTrain(group, other, value1, value2); });
  }
  void ShowNotice(std::string_view text) override { notice = text; }

  // Requests in the order they were made. Tests run them by hand, which lets them choose how late
  // an event arrives.
  std::vector<std::function<void()>> events;
  std::string notice;
};

class TrainGroupTest : public testing::Test, public TrainRig {
 protected:
  // Under manual control trains follow the lever that a test sets, not signals from a timetable.
  // Tests that need automatic running switch it off themselves.
  TrainGroupTest() { CurrentSimulation.manualControl = true; }
  ~TrainGroupTest() override {
    ReleaseAllInput();
    script::Deliver();
    ClearModalQueue();
    DestroyRetiredObjects();
  }

  // Gives the text of the current message box, or an empty string if there is none. It clears the
  // queue, so the next call sees only newer messages.
  static std::string TakeMessage() {
    UpdateModalQueue();
    const auto* const box = dynamic_cast<CMessageBox*>(CurrentModalBox());
    std::string text = box ? box->Text() : "";
    ClearModalQueue();
    return text;
  }

  // The lever after each of so many frames with a key down.
  static std::vector<float> Hold(CTrainGroup& train, Key key, int frames) {
    std::vector<float> lever;
    script::KeyDown(key);
    // Runs one frame more than asked for. The extra one releases the key and is not recorded, so a
    // following Hold starts with a fresh press: 5 frames give 5 values from 6 calls of
    // HandleInput.
    for (int frame = 0; frame <= frames; ++frame) {
      if (frame == frames) script::KeyUp(key);
      script::Deliver();
      train.HandleInput();
      if (frame < frames) lever.push_back(train.targetSpeed);
    }
    return lever;
  }

  // Where each car stands along z, and which way it faces.
  using Stands = std::map<const CTrain*, std::pair<float, float>>;
  static Stands StandsOfAllCars() {
    // Keyed by car and not by train, so that the map stays comparable when cars pass from one
    // train to another. Rounding hides the small errors of moving and joining.
    Stands stands;
    for (const auto& train : CurrentLayout->TrainGroups()) {
      for (const auto& car : train->Cars())
        stands[car.get()] = {std::round(car->pos.z), std::round(car->dir.z)};
    }
    return stands;
  }

  bool Delete(const std::vector<CRailWay*>& ways) {
    Select(ways);
    return CurrentScene->Track().DeleteSelectedRailWays();
  }

  // The block "Yard" reaches from z = 300 to 345. A train of four stands with its first car and a half in it,
  // and is split behind its first car and then behind its second: two parts stand in the block, one outside.
  std::array<CTrainGroup*, 3> SplitTwiceAtTheYard() {
    Lay({{0, 0}, {0, 300}});
    SetRailBlock(Lay({{0, 300}, {0, 345}}), "Yard");
    Lay({{0, 345}, {0, 600}});
    // Cars are 20 long, so they cover 330 to 310, 310 to 290, 290 to 270 and 270 to 250. The block
    // ends at 300, in the middle of the second car.
    CTrainGroup& train = AddTrain(4);
    EXPECT_TRUE(Put(train, {0, 330}, {0, 1}));
    train.Split(1);
    // The rear part of a split comes right after the front part in the list. The second split cuts
    // its three cars into one and two, which leaves the last part outside, from 290 to 250.
    CurrentLayout->GetTrainGroupByIndex(1)->Split(1);
    EXPECT_EQ(CurrentLayout->TrainGroupCount(), 3);
    return {&train, CurrentLayout->GetTrainGroupByIndex(1), CurrentLayout->GetTrainGroupByIndex(2)};
  }
};

TEST_F(TrainGroupTest, IsPutOnlyWhereItFits) {
  // Lays three rail ways that join: 0 to 200, 200 to 230 and 230 to 500.
  for (const float z : {0, 200, 230}) Lay({{0, z}, {0, z == 0 ? 200 : z == 200 ? 230.0f : 500}});
  CTrainGroup &standing = AddTrain(5), &train = AddTrain(1);
  ASSERT_TRUE(Put(standing, {0, 260}, {0, 1}));  // It covers the short rail way whole.

  // The standing train covers 160 to 260 and the new one is 20 long. A front at 19 would put the
  // rear at -1, off the track; a front at 279 puts it at 259, inside the other train, while 281
  // puts it at 261 and fits.
  const struct {
    float front, heading;
    bool fits;
  } cases[] = {{100, 1, true},  {19, 1, false},  {481, -1, false}, {159, 1, true},
               {161, 1, false}, {190, 1, false}, {141, -1, false}, {225, 1, false},
               {255, 1, false}, {279, 1, false}, {281, 1, true},   {261, -1, true}};
  for (const auto& [front, heading, fits] : cases) {
    EXPECT_EQ(Put(train, {0, front}, {0, heading}), fits) << front;
    EXPECT_EQ(TakeMessage(), fits ? "" : LanguageTexts.NonSuitablePlace);
    EXPECT_EQ(FindTrainFault(), "");
    // Takes the train off again, since one that is already on the track is refused with another
    // message.
    train.Stop();
  }
  EXPECT_FALSE(Put(AddTrain(0), {0, 100}, {0, 1}));
  EXPECT_EQ(TakeMessage(), LanguageTexts.NoCarInserted);
  EXPECT_FALSE(Put(standing, {0, 100}, {0, 1}));
  EXPECT_EQ(TakeMessage(), LanguageTexts.AlreadySet);
}

TEST_F(TrainGroupTest, CarsChangeOnlyOffTheTrackAndShareTheirLivery) {
  constexpr int kType = 0, kLivery = 1;
  Lay({{0, 0}, {0, 200}});
  CTrainGroup& train = AddTrain(2);
  train.Cars()[0]->SetSwitch(kLivery, 2);
  train.Cars()[0]->SetSwitch(kType, 1);
  CTrain* const added = train.AddCar(Kestrel(), false);
  // The livery passes from the first car to the others, but the type set on the first car does
  // not. A car added later takes the livery over as well.
  EXPECT_EQ(train.Cars()[1]->state.switchValues, (std::vector{0, 2, 0}));
  EXPECT_EQ(added->state.switchValues[kLivery], 2);
  EXPECT_TRUE(train.MoveCar(2, 0));
  EXPECT_EQ(train.Cars()[0].get(), added);

  Put(train, {0, 100}, {0, 1});
  // From here on each change has to be refused with its own message and leave the train as it was.
  EXPECT_EQ(train.AddCar(Kestrel(), false), nullptr);
  EXPECT_EQ(TakeMessage(), LanguageTexts.CannotAddWhileTrainSet);
  train.RemoveCar(added);
  EXPECT_EQ(TakeMessage(), LanguageTexts.CannotDeleteWhileTrainSet);
  added->ToggleReverse();
  EXPECT_EQ(TakeMessage(), LanguageTexts.CannotChangeWhileTrainSet);
  EXPECT_FALSE(added->IsReversed());
  EXPECT_EQ(train.CarCount(), 3);
}

TEST_F(TrainGroupTest, TheKeysWorkTheLever) {
  Lay({{0, 0}, {0, 200}});
  CTrainGroup& train = AddTrain(1);
  Put(train, {0, 100}, {0, 1});

  const std::vector<float> up = Hold(train, Key::Right, 100);
  // A held key adds 1 in every second frame, which gives 10 at index 18, and then 2 a frame. At
  // that rate 79 more frames would add 158, so 130 shows the cap at the top speed.
  EXPECT_EQ((std::vector{up[0], up[1], up[2], up[18], up[19], up[20], up[99]}),
            (std::vector<float>{1, 1, 2, 10, 12, 14, 130}));
  // A lever that comes down stops at zero for as long as the key is held. It takes a second press
  // to go on into reverse.
  EXPECT_EQ(Hold(train, Key::Left, 200).back(), 0);
  EXPECT_EQ(Hold(train, Key::Left, 200).back(), -130);
  script::KeyDown(Key::LeftCtrl);
  // With Ctrl the lever moves by 50 in every second frame: -130, -80, -30. The next move would
  // pass zero and give 20, so it halts at 0, and only a new press leads on to 50.
  EXPECT_EQ(Hold(train, Key::Right, 5), (std::vector<float>{-80, -80, -30, -30, 0}));
  EXPECT_EQ(Hold(train, Key::Right, 1).back(), 50);
  EXPECT_EQ(Hold(train, Key::Backspace, 3).back(), -50);
  Hold(train, Key::Delete, 1);
  EXPECT_FALSE(train.IsEnabled());
  EXPECT_EQ(FindTrainFault(), "");
}

// A layout saved with faster cars than those now installed under their names, and a train that loses its
// fastest car: the lever never stands above what the cars can do.
TEST_F(TrainGroupTest, TheLeverStaysWithinTheTopSpeedOfItsCars) {
  Lay({{0, 0}, {0, 200}});
  CTrainGroup& train = AddTrain(1);
  Put(train, {0, 100}, {0, 1}, StartDirection::Forward);
  ASSERT_EQ(train.targetSpeed, 130);
  std::string text = LayoutToText(*CurrentLayout);
  // The saved lever of 130 stays in the text while the car names change to a slower type, so
  // loading has to lower it to 75.
  for (std::size_t at; (at = text.find("Kestrel01")) != text.npos;) text.replace(at, 9, "Dipper01");
  Load(text);
  CTrainGroup& slower = *CurrentLayout->TrainGroups().front();
  ASSERT_TRUE(slower.IsEnabled());
  EXPECT_EQ(slower.targetSpeed, 75);
  EXPECT_EQ(slower.effectiveTarget, 75);

  CTrainGroup& mixed = AddTrain(1);
  mixed.AddCar(TrainPlugin("Linnet01"), false);
  Put(mixed, {0, 190}, {0, -1}, StartDirection::Backward);
  // Cars can be removed only off the track. Without the fast front car the limit falls to 60, and
  // because the train was started backward the lever has to be cut to -60, sign kept.
  mixed.Stop();
  mixed.RemoveCar(mixed.Cars().front().get());
  EXPECT_EQ(mixed.targetSpeed, -60);
  EXPECT_EQ(mixed.effectiveTarget, -60);
}

TEST_F(TrainGroupTest, CouplesAtEitherEndAndSplitsAgainWithEveryCarInItsPlace) {
  Lay({{0, 0}, {0, 290}});
  Lay({{0, 290}, {0, 600}});
  for (const bool atRear : {false, true}) {
    for (const bool otherAtRear : {false, true}) {
      // The other stands from 300 to 340, and this one comes up from 290.
      CTrainGroup &other = AddTrain(2), &train = AddTrain(3);
      // Either way the other train covers 300 to 340; only the end that faces the newcomer
      // changes.
      ASSERT_TRUE(Put(other, {0, otherAtRear ? 340.0f : 300}, {0, otherAtRear ? 1.0f : -1}));
      // The newcomer covers 220 to 280 and is turned so that the end under test faces the gap of
      // 20.
      ASSERT_TRUE(Put(train, {0, atRear ? 220.0f : 280}, {0, atRear ? -1.0f : 1}));
      CurrentTrainGroup = &train;
      train.targetSpeed = atRear ? -10 : 10;
      Step(400);
      train.targetSpeed = 0;
      Step(1);
      // Taken after both trains have come to rest against each other, so coupling itself must not
      // shift or turn a car.
      const Stands stands = StandsOfAllCars();
      const int count = CurrentLayout->TrainGroupCount();

      script::Tap(Key::LeftAlt);
      script::Deliver();
      Step(2);
      ASSERT_EQ(CurrentLayout->TrainGroupCount(), count - 1);
      EXPECT_EQ(train.CarCount(), 5);
      EXPECT_EQ(train.GetLength(), 100);
      // Cars joined at the rear leave the front where it stood, at 240. Cars joined at the front
      // make their far end the new front, at 340.
      EXPECT_NEAR(FrontOf(train).z, atRear ? 240 : 340, 0.01);
      EXPECT_EQ(StandsOfAllCars(), stands);
      EXPECT_EQ(FindTrainFault(), "");
      // Reading the flag also resets it, so the next round cannot pass on an old change.
      EXPECT_TRUE(std::exchange(TrainListChanged, false));
      script::Deliver();
      Step(1);

      // Splitting at 0 or at 5 of 5 cars would leave one part empty, so it must do nothing. The
      // count checked below allows for one split only.
      for (const int outside : {0, 5}) train.Split(outside);
      train.Split(1);
      Step(1);
      CTrainGroup& rear = *CurrentLayout->GetTrainGroupByIndex(train.number + 1);
      EXPECT_EQ(CurrentLayout->TrainGroupCount(), count);
      // The user keeps the part that leads in the direction last driven, which is the rear part
      // for a train that backed up.
      EXPECT_EQ(CurrentTrainGroup, atRear ? &rear : &train);
      EXPECT_TRUE(rear.IsEnabled());
      EXPECT_EQ(train.GetLength(), 20);
      EXPECT_EQ(rear.GetLength(), 80);
      EXPECT_EQ(StandsOfAllCars(), stands);
      EXPECT_EQ(FindTrainFault(), "");
      CurrentLayout->RemoveTrainGroup(&rear);
      CurrentLayout->RemoveTrainGroup(&train);
    }
  }
}

TEST_F(TrainGroupTest, CouplingHeadOnKeepsTheMomentum) {
  Lay({{0, 0}, {0, 600}});
  // Lets both trains reach their lever speed at once, so the speeds at the meeting are exactly
  // known.
  CurrentSimulation.ignoreAcceleration = true;
  CTrainGroup &train = AddTrain(3), &other = AddTrain(1);
  Put(train, {0, 300}, {0, 1});
  Put(other, {0, 300.1f}, {0, -1});
  train.targetSpeed = other.targetSpeed = 10;
  Step(2);  // They meet in the second.
  train.Couple(other, false, false);
  // Three cars at 10 against one like them at 10 the other way: (30 - 10) / 4 = 5.
  EXPECT_FLOAT_EQ(train.CurrentSpeed(), 5);
}

TEST_F(TrainGroupTest, InASessionOnlyEventsChangeATrain) {
  Lay({{0, 0}, {0, 600}});
  Put(AddTrain(2), {0, 300}, {0, 1});
  Put(AddTrain(2), {0, 350}, {0, 1});
  Reload();
  RecordingSession session;
  CTrainGroup& train = *CurrentLayout->GetTrainGroupByIndex(0);
  const ObjectId way = train.GroupEnd(0).railWay->Id(), other = CurrentLayout->GetTrainGroupByIndex(1)->Id();

  // In a session the lever alone moves nothing, as the speed follows effectiveTarget. The test
  // sets that by hand further down, in place of an event.
  train.targetSpeed = 20;
  Step(30);
  EXPECT_EQ(train.CurrentSpeed(), 0);
  train.effectiveTarget = 20;
  script::KeyDown(Key::LeftAlt);
  script::Deliver();
  Step(300);
  // The key is held for all 300 steps, yet the couple is asked for just once, and the trains stay
  // apart until the event runs.
  ASSERT_EQ(session.events.size(), 1u);
  EXPECT_EQ(train.CarCount(), 2);
  // Two members may ask for the same thing.
  for (int member = 0; member < 2; ++member) session.events[0]();
  EXPECT_EQ(train.CarCount(), 4);
  // The other train is gone since the couple. An event that still names it must pass quietly,
  // unlike the ids at the end, which end in a fatal message.
  NetSyncSetTrain(other, way, 0, 100, 0);

  Hold(train, Key::Delete, 1);
  EXPECT_TRUE(train.IsEnabled());
  session.events.back()();
  EXPECT_FALSE(train.IsEnabled());
  // An end of 7 and a distance that is not a number have to be turned down with a notice, without
  // putting the train on the track.
  NetSyncSetTrain(train.Id(), way, 7, NAN, 1);
  EXPECT_TRUE(session.notice.ends_with(LanguageTexts.NonSuitablePlace));
  NetSyncSetTrain(train.Id(), way, 1, 100, 2);
  EXPECT_EQ(train.effectiveTarget, -130);

  const ObjectId unknown{0xFFFF}, none{};
  const std::pair<std::function<void()>, std::string> faults[] = {
      {[&] { NetSyncSetTrain(none, way, 0, 0, 0); }, "NetSyncSetTrain set_group error."},
      {[&] { NetSyncSetTrain(train.Id(), train.Id(), 0, 0, 0); }, "NetSyncSetTrain set_rail error."},
      {[&] { NetSyncMergeTrain(unknown, none, 1, 0); }, "NetSyncMergeTrain merge_group1 error."},
      {[&] { NetSyncMergeTrain(train.Id(), unknown, 0, 0); }, "NetSyncMergeTrain merge_group2 error."},
      {[&] { SetStaticPointOption(way, 1); }, "SetStaticPointOption point_id error."}};
  for (const auto& [event, message] : faults) EXPECT_EQ(FatalMessageOf(event), message);
}

TEST_F(TrainGroupTest, InASessionNobodyLosesTheirTrainToAnothersCouplingOrSplit) {
  Lay({{0, 0}, {0, 600}});
  CTrainGroup &bystander = AddTrain(1), &train = AddTrain(2);
  // Started backward, so after the split the rear part leads; it gets index 2, behind the
  // bystander and the train itself.
  ASSERT_TRUE(Put(train, {0, 300}, {0, 1}, StartDirection::Backward));
  Step(2);
  const RecordingSession session;
  for (CTrainGroup* const driven : {&bystander, &train}) {
    CurrentTrainGroup = driven;
    train.Split(1);
    CTrainGroup& leadingPart = *CurrentLayout->GetTrainGroupByIndex(2);
    // Whoever drives the split train goes on with the leading part, and coupling brings them back
    // to the whole train. Whoever drives the bystander keeps it throughout.
    EXPECT_EQ(CurrentTrainGroup, driven == &train ? &leadingPart : driven);
    train.Couple(leadingPart, true, false);
    EXPECT_EQ(CurrentTrainGroup, driven);
  }
}

TEST_F(TrainGroupTest, EveryPlaceThatThePointerFindsLiesOnItsRailWay) {
  InterfaceRig screen;
  // Uneven lengths provoke rounding errors at the far end, where the distance is close to zero and
  // could slip below it.
  for (float length = 101; length < 107; length += 0.7f) {
    CRailWay& way = *Lay({{length * 10, 0}, {length * 10, length}}).back();
    const Vector3 end = way.Connector(1).Pos();
    CurrentCamera->Reset(0, 1, 20);
    CurrentCamera->focus = end;
    CurrentCamera->UpdateView(PreviewLight::No);
    // The rail way is drawn with the new view before picking, so the pointer is tested against
    // what is on the screen.
    CurrentLayout->Draw(false);
    EndFrame();
    const ScreenPosition at = WorldToScreen(end);
    RailScreenPick.Clear();
    CurrentScene->Track().SelectObjects({PickKind::Spot, {at.x, at.y}}, false);
    ASSERT_EQ(RailScreenPick.found.railWay, &way);
    EXPECT_GE(RailScreenPick.found.distance, 0) << length;
    EXPECT_LT(RailScreenPick.found.distance, 0.001f) << length;
  }
}

TEST_F(TrainGroupTest, TheCabLooksAheadWhicheverEndLeads) {
  Lay({{0, 0}, {0, 600}});
  CTrainGroup& train = AddTrain(3);
  Put(train, {0, 300}, {0, 1});
  // The train is 60 long, so the cab is expected near z = 300 when it runs forward and near 240
  // when it backs up, looking in the direction of travel both times.
  for (const auto& [heading, end] : {std::pair{1.0f, 300}, {-1.0f, 240}}) {
    train.targetSpeed = heading;
    Step(10);
    ASSERT_TRUE(train.HandleCabCamera());
    EXPECT_NEAR(GetViewEye().z, end, 4);
    EXPECT_GT(GetViewForward().z * heading, 0.95);
    EXPECT_EQ(CabCar, train.Cars()[heading > 0 ? 0 : 2].get());
  }
  train.Stop();
  Matrix4 frame;
  EXPECT_FALSE(train.HandleCabCamera());
  EXPECT_FALSE(train.GetFollowCameraFrame(frame));
}

TEST_F(TrainGroupTest, TrackThatIsCutUnderATrainStaysHeld) {
  Lay({{0, 0}, {0, 600}});
  CTrainGroup& train = AddTrain(5);
  Put(train, {0, 300}, {0, 1});
  Step(1);
  // The train covers 200 to 300. The cuts at 220 and 280 fall under it and those at 100 and 400
  // outside, so the piece in the middle touches neither end of the train.
  for (const float z : {220, 280, 100, 400}) {
    const CTrackNode node = NodeAt({0, z}, {0, 1});
    node.railWay->Split(node);
  }
  // This piece, 220 to 280, lies wholly under the train. A check of the two ends alone would let
  // it be deleted.
  EXPECT_FALSE(Delete({NodeAt({0, 250}, {0, 1}).railWay}));
  EXPECT_TRUE(Delete({NodeAt({0, 50}, {0, 1}).railWay, NodeAt({0, 500}, {0, 1}).railWay}));
  EXPECT_EQ(FindTrainFault(), "");
  Step(1);
  EXPECT_NEAR(FrontOf(train).z, 300, 0.01);
}

TEST_F(TrainGroupTest, RunsOnOverAPointWhoseLastUsedBranchIsDeleted) {
  Lay({{0, 0}, {0, 600}});
  const std::vector<CRailWay*> branch = Lay({{0, 300}, {0, 340}, {20, 420}, {20, 600}});
  CTrainGroup& train = AddTrain(2);
  // Makes the point remember the branch as last used. Once the branch is gone, laying a train over
  // the point from 290 back to 330 must not follow that old choice.
  PointAt({0, 300}).trailPoint = {1, 1};
  ASSERT_TRUE(Delete(branch));
  EXPECT_TRUE(Put(train, {0, 290}, {0, -1}));
}

// Laid from its other end, it may reach the barred connector or miss it by a rounding error.
TEST_F(TrainGroupTest, SplitsAfterBackingUpToAnotherTrainsBlock) {
  Lay({{0, -300}, {0, 0}, {200, 0}});
  Lay({{200, 0}, {210, 0}});
  SetRailBlock(Lay({{210, 0}, {300, 0}}), "Taken");
  Put(AddTrain(1), {280, 0}, {1, 0});
  for (int cars = 2; cars < 10; ++cars) {
    CTrainGroup& train = AddTrain(0);
    for (int i = 0; i < cars; ++i) train.AddCar(TrainPlugin("Dipper01"), false);
    // The front is set back by 10 for each car: x = 185 for two cars and 115 for nine. Lever and
    // start direction make the train back up toward the barred block at 210.
    ASSERT_TRUE(Put(train, {205 - 10.0f * static_cast<float>(cars), 0}, {-1, 0}, StartDirection::Backward));
    // Waits until the rear rests exactly on the connector, where a rounding error decides whether
    // a newly laid part touches the taken block.
    StepUntil([&] { return train.GroupEnd(1).distance == 0; });
    train.Split(1);
    EXPECT_TRUE(CurrentTrainGroup->IsEnabled()) << cars;
    // The split leaves the rear part current. Both parts are taken off, so the next and longer
    // train finds the track free.
    CurrentTrainGroup->Stop();
    train.Stop();
  }
}

TEST_F(TrainGroupTest, BothPartsOfATrainSplitInARailBlockStayAndDriveApart) {
  SetRailBlock(Lay({{0, 0}, {0, 600}}), "Yard");
  CTrainGroup& train = AddTrain(3);
  ASSERT_TRUE(Put(train, {0, 300}, {0, 1}, StartDirection::Forward));
  Step(2);
  train.Split(1);
  CTrainGroup& rear = *CurrentLayout->GetTrainGroupByIndex(train.number + 1);
  ASSERT_NE(&rear, &train);
  EXPECT_TRUE(train.IsEnabled());
  EXPECT_TRUE(rear.IsEnabled());
  EXPECT_EQ(FindTrainFault(), "");

  // They share the block while they stand in it, also in the saved file.
  Reload();
  CTrainGroup& front = *CurrentLayout->GetTrainGroupByIndex(0);
  CTrainGroup& back = *CurrentLayout->GetTrainGroupByIndex(1);
  front.targetSpeed = 20;
  back.targetSpeed = -20;
  const float gap = Distance(FrontOf(front), FrontOf(back));
  // Also ends when a part is thrown off the track, so that such a failure shows in the checks
  // below rather than in an endless wait.
  StepUntil([&] { return !front.IsEnabled() || !back.IsEnabled() || FrontOf(front).z > 400; });
  EXPECT_TRUE(front.IsEnabled());
  EXPECT_TRUE(back.IsEnabled());
  // The front part alone runs from 300 to beyond 400, and the rear part moves the other way, so
  // the fronts must be more than 100 further apart.
  EXPECT_GT(Distance(FrontOf(front), FrontOf(back)), gap + 100);
  EXPECT_EQ(FindTrainFault(), "");

  // A train of its own is still kept out.
  CTrainGroup& other = AddTrain(1);
  // The share in the block belongs to the parts of the split train and does not open it to a
  // newcomer.
  EXPECT_FALSE(Put(other, {0, 100}, {0, 1}));
}

TEST_F(TrainGroupTest, EveryPartOfATrainSplitTwiceAtARailBlockStaysOnTheTrack) {
  const std::array<CTrainGroup*, 3> parts = SplitTwiceAtTheYard();
  EXPECT_EQ(CarsOnTrack(), 4);
  Step(1);
  EXPECT_EQ(CarsOnTrack(), 4);
  EXPECT_EQ(FindTrainFault(), "");

  // The first leaves the block and comes back, and the last backs away and comes back.
  for (const float lever : {20, -20}) {
    parts[0]->targetSpeed = lever;
    parts[2]->targetSpeed = -lever;
    Step(600);
    EXPECT_EQ(CarsOnTrack(), 4);
    EXPECT_EQ(FindTrainFault(), "");
  }
}

TEST_F(TrainGroupTest, PartsSplitAtARailBlockRunOnFromASavedFileAsTheyWouldHave) {
  constexpr int kLeg = 400;
  const std::array<CTrainGroup*, 3> parts = SplitTwiceAtTheYard();
  // The levers of the three parts in each leg.
  const std::array<float, 3> legs[] = {{20, 0, -20}, {-20, 0, 20}, {0, 0, 0}, {0, 20, -20}, {20, -20, 20}};

  struct Stand {
    bool onTrack;
    Vector3 front;
    float speed;
  };
  const auto takeStands = [] {
    std::vector<Stand> stands;
    for (const auto& train : CurrentLayout->TrainGroups())
      stands.push_back({train->IsEnabled(), FrontOf(*train), train->CurrentSpeed()});
    return stands;
  };
  const auto setLevers = [](const std::array<float, 3>& levers) {
    // Goes by position in the list, so it needs all three parts in their order from the split.
    for (int i = 0; i < 3; ++i) CurrentLayout->GetTrainGroupByIndex(i)->targetSpeed = levers[i];
  };

  std::vector<std::string> saved;
  std::vector<std::vector<Stand>> reached;
  for (const auto& levers : legs) {
    // The levers are set before saving, so the file carries them and a loaded leg needs no input.
    setLevers(levers);
    saved.push_back(LayoutToText(*CurrentLayout));
    Step(kLeg);
    reached.push_back(takeStands());
  }
  EXPECT_EQ(parts[0]->CurrentSpeed(), 20);  // The levers were heeded.

  for (std::size_t leg = 0; leg < saved.size(); ++leg) {
    Load(saved[leg]);
    Step(kLeg - 1);  // Loading takes a step.
    const std::vector<Stand> now = takeStands();
    ASSERT_EQ(now.size(), reached[leg].size());
    for (std::size_t i = 0; i < now.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "leg " << leg << ", part " << i);
      // Whether a part is on the track is compared first, since its place and speed mean little if
      // the two runs differ there.
      ASSERT_EQ(now[i].onTrack, reached[leg][i].onTrack);
      EXPECT_LT(Distance(now[i].front, reached[leg][i].front), 0.01);
      EXPECT_NEAR(now[i].speed, reached[leg][i].speed, 0.01);
    }
    EXPECT_EQ(FindTrainFault(), "");
  }
}

TEST_F(TrainGroupTest, ATrainThatCouplesOntoAPartInARailBlockJoinsItThere) {
  Lay({{0, 0}, {0, 300}});
  SetRailBlock(Lay({{0, 300}, {0, 600}}), "Yard");
  CTrainGroup& train = AddTrain(3);
  ASSERT_TRUE(Put(train, {0, 330}, {0, 1}));
  // Leaves the front part from 330 to 310, wholly in the block, and the rear part from 310 to 270,
  // across its border.
  train.Split(1);  // The rear part reaches out of the block, to z = 270.
  CTrainGroup& other = AddTrain(2);
  ASSERT_TRUE(Put(other, {0, 250}, {0, 1}));
  CurrentTrainGroup = &other;
  other.targetSpeed = 10;

  // It couples onto the rear part, and then onto the front part, which stands in the block alone.
  for (const int groups : {2, 1}) {
    script::KeyDown(Key::LeftAlt);
    script::Deliver();
    // The loss of a car ends the wait as well, so a train thrown off is reported by the next
    // check.
    StepUntil([&] { return CurrentLayout->TrainGroupCount() == groups || CarsOnTrack() < 5; });
    EXPECT_EQ(CarsOnTrack(), 5);
    EXPECT_EQ(FindTrainFault(), "");
    script::KeyUp(Key::LeftAlt);
    script::Deliver();
    Step(1);
  }
  EXPECT_EQ(CurrentLayout->GetTrainGroupByIndex(0)->CarCount(), 5);
  other.targetSpeed = -10;
  Step(100);
  EXPECT_EQ(CarsOnTrack(), 5);
  EXPECT_EQ(FindTrainFault(), "");
}

TEST_F(TrainGroupTest, InASessionACoupleThatComesWhenTheTrainsHavePartedIsDropped) {
  Lay({{0, 0}, {0, 600}});
  Put(AddTrain(2), {0, 300}, {0, 1});
  Put(AddTrain(2), {0, 350}, {0, 1});
  // Without gradual acceleration the trains drive apart and halt within a few steps, so they stand
  // still when the late event runs.
  CurrentSimulation.ignoreAcceleration = true;
  // Which of the two drives off before the couple comes.
  for (const bool otherLeaves : {true, false}) {
    // Trains from before a reload are not used again; both are fetched anew in each turn, from
    // wherever the last turn left them.
    Reload();
    RecordingSession session;
    CTrainGroup &train = *CurrentLayout->GetTrainGroupByIndex(0),
                &other = *CurrentLayout->GetTrainGroupByIndex(1);
    CurrentTrainGroup = &train;
    train.effectiveTarget = 20;
    script::KeyDown(Key::LeftAlt);
    script::Deliver();
    StepUntil([&] { return !session.events.empty(); });
    ASSERT_EQ(session.events.size(), 1u);
    script::KeyUp(Key::LeftAlt);
    script::Deliver();

    train.effectiveTarget = otherLeaves ? 0 : -100;
    other.effectiveTarget = otherLeaves ? 100 : 0;
    Step(10);
    train.effectiveTarget = other.effectiveTarget = 0;
    Step(1);
    // Noted after both have stopped, so any movement found later comes from the event.
    const std::array fronts{FrontOf(train), FrontOf(other)};
    // The couple was asked for while the trains touched, but they have parted since. It must
    // neither join them nor pull one to the other.
    session.events[0]();
    EXPECT_EQ(CurrentLayout->TrainGroupCount(), 2) << otherLeaves;
    EXPECT_EQ(train.CarCount(), 2);
    EXPECT_LT(Distance(FrontOf(train), fronts[0]), 0.01) << otherLeaves;
    EXPECT_LT(Distance(FrontOf(other), fronts[1]), 0.01) << otherLeaves;
    EXPECT_EQ(FindTrainFault(), "");
  }
}

TEST_F(TrainGroupTest, OneThatLosesItsPlaceHoldsNothing) {
  CurrentSimulation.manualControl = false;
  const std::vector<CRailWay*> rear = Lay({{0, 0}, {0, 100}});
  SetRailBlock(Lay({{0, 100}, {0, 600}}), "Ahead");
  CTrainGroup& train = AddTrain(3);
  Put(train, {0, 120}, {0, 1}, StartDirection::Forward);
  // The train covers 60 to 120, so its rear stands on this rail way. Making that a block held by
  // another train takes away its place while it stands there.
  SetRailBlock(rear, "Behind");
  SetRailBlockHolder("Behind", &AddTrain(1));
  Step(1);
  EXPECT_FALSE(train.IsEnabled());
  // Taken off the track for the block behind, it must release the block ahead as well, or nobody
  // could enter that again.
  EXPECT_EQ(GetRailBlockHolder("Ahead"), nullptr);
  EXPECT_EQ(FindTrainFault(), "");
}

TEST_F(TrainGroupTest, RemovingASceneLeavesATrainWhoseLookAheadMerelyReachesIt) {
  CurrentSimulation.manualControl = false;
  CScene* const here = CurrentScene;
  CRailWay* const exit = Lay({{0, 0}, {0, 300}}).back();
  CScene& gone = AddScene();
  const std::vector<CRailWay*> beyond = Lay({{0, 0}, {0, 300}});
  Warp(*exit, *beyond.front());
  here->MakeCurrent(ActivateCamera::No);
  CTrainGroup& train = AddTrain(2);
  ASSERT_TRUE(Put(train, {0, 250}, {0, 1}, StartDirection::Forward));
  const auto reachesGone = [&] {
    return std::ranges::any_of(
        train.SeekList(), [&](const CRailConnector* connector) { return connector->GetScene() == &gone; });
  };
  StepUntil(reachesGone);
  // The train itself must still be in the first scene, with just its look-ahead in the other;
  // otherwise removing the scene would rightly take it off.
  ASSERT_FALSE(train.GroupEnd(0).railWay->IsWarp());
  ASSERT_EQ(train.Seeker().railWay->GetScene(), &gone);

  CurrentLayout->RemoveScene(gone);
  EXPECT_TRUE(train.IsEnabled());
  // The list and the seeker pointed into the removed scene, so both have to be emptied before the
  // next step follows them.
  EXPECT_TRUE(train.SeekList().empty());
  EXPECT_EQ(train.Seeker().railWay, nullptr);
  EXPECT_EQ(FindTrainFault(), "");
  // Now it runs to the end of its own track.
  StepUntil([&] { return train.CurrentSpeed() == 0 || !train.IsEnabled(); });
  EXPECT_TRUE(train.IsEnabled());
  EXPECT_EQ(FindTrainFault(), "");
}

TEST_F(TrainGroupTest, RemovingASceneTakesOffATrainThatWaitsInItsWarp) {
  CScene* const here = CurrentScene;
  CRailWay* const exit = Lay({{0, 0}, {0, 300}}).back();
  AddScene();
  const std::vector<CRailWay*> beyond = Lay({{0, 0}, {0, 300}});
  Warp(*exit, *beyond.front());
  SetRailBlock(beyond, "Beyond");
  // Occupies the block beyond the warp, so the second train has to wait with its front in the
  // warp.
  Put(AddTrain(1), {0, 200}, {0, 1});
  here->MakeCurrent(ActivateCamera::No);
  CTrainGroup& train = AddTrain(2);
  Put(train, {0, 290}, {0, 1}, StartDirection::Forward);
  Step(300);
  ASSERT_TRUE(train.GroupEnd(0).railWay->IsWarp());

  Reload();
  ASSERT_TRUE(CurrentLayout->GetTrainGroupByIndex(1)->GroupEnd(0).railWay->IsWarp());
  // The scene is fetched by index, as the reload has replaced the objects that were known before
  // it.
  CurrentLayout->RemoveScene(*CurrentLayout->Scenes()[1]);
  Step(1);
  // Both go: one stood in the removed scene, and the other waited in the warp that led there.
  for (const auto& group : CurrentLayout->TrainGroups()) EXPECT_FALSE(group->IsEnabled());
  EXPECT_EQ(FindTrainFault(), "");
}

}  // namespace
}  // namespace maravel
