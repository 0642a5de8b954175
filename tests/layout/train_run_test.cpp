// Trains that drive themselves, on real track and with the stock plugins. The Kestrel is 20 m long, runs at
// 130 km/h, and gains 3 and loses 4 km/h a second. QP02's platforms are 100 m long.
#include <gtest/gtest.h>

#include "layout/scene/station.h"
#include "layout/train/occupancy.h"
#include "layout/train/rail_blocks.h"
#include "plugin/switches/system_switches.h"
#include "plugin/world.h"
#include "support/sound.h"
#include "support/train_rig.h"

namespace maravel {
namespace {

// Each test lays its own track and steps the simulation by hand at 30 steps a second, so the tests
// give times as seconds times 30. In StepUntil and StepUntilState the predicate decides when to go
// on, and what follows checks the state that the step has left.
class TrainRunTest : public testing::Test, public TrainRig {
 protected:
  // A line along z through the platform at x + 2, whose doors are on the +x side.
  CStation& LineThroughStation(float south, float north, float x = 0) {
    CStation& station = AddStation({x, 0});
    // The platform's own track runs from z = -50 to 50, and a side is lengthened only if asked
    // for. Passing 50 as north therefore makes the platform's end a buffer, which is how the tests
    // build a terminus.
    if (south < -50) Lay({{x + 2, -50}, {x + 2, south}});
    if (north > 50) Lay({{x + 2, 50}, {x + 2, north}});
    return station;
  }

  // Toward the side on which the last car that was stepped has its doors open; 0 for none.
  static float OpenSideX(const CTrainGroup& train) {
    // The difference is 1 with only the second door switch on, -1 with only the first, and 0 with
    // both alike. Multiplied by the x of the car's right-hand side it becomes a direction in the
    // world, so a train that comes from the other end gives the same answer for the same platform.
    const int side = SystemSwitches[SystemSwitch::Door2] - SystemSwitches[SystemSwitch::Door1];
    return std::round(train.Cars().back()->right.x * static_cast<float>(side));
  }

  int StepUntilState(const CTrainGroup& train, TrainState state) {
    return StepUntil([&] { return train.State() == state; });
  }
};

TEST(SpeedLawTest, FollowsTheLeverAndKnowsItsBrakingDistance) {
  // Both rates are in km/h a step. From rest it gains the full 0.2, at half its top speed only
  // 0.15, and from 99.95 still enough to reach 100. Braking takes 0.5 at 50 whether the target is
  // 0 or -100, and a change of direction halts at exactly 0 for a step: 0.3 becomes 0, not -0.2. A
  // speed already above the maximum is neither raised nor cut.
  const TrainPerformance train{.maxVelocity = 100, .maxAcceleration = 0.2f, .maxDeceleration = 0.5f};
  const struct {
    float speed, target, expected;
  } cases[] = {{0, 100, 0.2f},  {50, 100, 50.15f}, {-50, -100, -50.15f}, {99.95f, 100, 100},
               {50, 0, 49.5f},  {50, -100, 49.5f}, {0.3f, -100, 0},      {0, -100, -0.2f},
               {40.2f, 40, 40}, {300, 400, 300}};
  for (const auto& [speed, target, expected] : cases) {
    EXPECT_NEAR(SpeedToward(speed, target, train), expected, 1e-4) << speed << " toward " << target;
  }
  // With a top speed of 0, a share of the top speed would be 0 / 0. The exact comparison fails on
  // NaN as well as on a train that creeps.
  EXPECT_EQ(SpeedToward(0, 40, {.maxVelocity = 0, .maxAcceleration = 1}), 0);
  // 108 km/h is a metre a step. Losing 0.1 a step takes 1080 steps at half a metre on average,
  // which is 540 m. The next check is the inverse.
  EXPECT_NEAR(BrakingDistance(108, 0.1f), 540, 0.01);
  EXPECT_NEAR(SpeedToStopWithin(540, 0.1f), 108, 0.01);
}

TEST_F(TrainRunTest, StopsWhereItsOffsetSays) {
  CStation& station = LineThroughStation(-900, 900);
  CTrainGroup& train = AddTrain(3);
  for (const float offset : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
    for (const float heading : {1.0f, -1.0f}) {
      SetTimetable(station, {Stay(60, offset)});
      ASSERT_TRUE(Put(train, {2, -800 * heading}, {0, heading}, StartDirection::Forward));
      ASSERT_GT(StepUntilState(train, TrainState::DoorsOpen), 0);
      // The front can stand anywhere from the platform's start to a train length beyond its end,
      // 100 + 60 = 160 m. Offset -1 puts the front at -50, 0 centres the train with its front at
      // 30, and 1 puts the front at 110 with the rear just at 50. The heading mirrors it all.
      EXPECT_NEAR(FrontOf(train).z, heading * (-50 + 160 * (offset + 1) / 2), 0.05)
          << offset << " " << heading;
      EXPECT_EQ(OpenSideX(train), 1);
      train.Stop();
    }
  }
}

// A platform of two rail ways, with the train's front on the second: the stop is still measured from the
// start.
TEST_F(TrainRunTest, StopsWhereItsOffsetSaysWithItsFrontOnThePlatformAlready) {
  CStation& station = LineThroughStation(-900, 900);
  const CTrackNode middle = NodeAt({2, 0}, {0, 1});
  // The split at z = 0 leaves the front, put at 20, on the second half with the rear at -40 on the
  // first. Offset 0.5 must give 70, counted from -50; counted from the split it would be 120.
  middle.railWay->Split(middle);
  ASSERT_EQ(station.Platforms()[0].RailWays().size(), 2u);
  CTrainGroup& train = AddTrain(3);
  for (const float offset : {0.5f, 1.0f}) {
    SetTimetable(station, {Stay(60, offset)});
    ASSERT_TRUE(Put(train, {2, 20}, {0, 1}, StartDirection::Forward));
    StepUntilState(train, TrainState::DoorsOpen);
    EXPECT_NEAR(FrontOf(train).z, -50 + 160 * (offset + 1) / 2, 0.05) << offset;
    train.Stop();
  }
}

TEST_F(TrainRunTest, ClosesItsDoorsInTimeAndLeavesAfterItsStay) {
  CStation& station = LineThroughStation(-400, 900);
  SetTimetable(station, {Stay(20)});
  CTrainGroup& train = AddTrain(3);
  Put(train, {2, -300}, {0, 1}, StartDirection::Forward);

  // The front is 10 m inside the platform here, but the train still counts as approaching. Once
  // the doors open, their flag is added to the approach flag and does not replace it.
  StepUntil([&] { return FrontOf(train).z > -40; });
  EXPECT_EQ(station.Platforms()[0].GetOccupancy(), CPlatform::kApproach2);
  StepUntilState(train, TrainState::DoorsOpen);
  EXPECT_EQ(station.Platforms()[0].GetOccupancy(), CPlatform::kApproach2 | CPlatform::kDoorsOpen);
  EXPECT_EQ(station.Platforms()[1].GetOccupancy(), 0u);

  // The stay of 20 s includes the closing of the doors: they are open for 17 s and shut for the
  // last 3 s. The front is still at 30 when the state turns to Running.
  EXPECT_NEAR(StepUntilState(train, TrainState::DoorsClosed), 17 * 30, 1);
  EXPECT_EQ(OpenSideX(train), 0);
  EXPECT_NEAR(StepUntilState(train, TrainState::Running), 3 * 30, 1);
  EXPECT_NEAR(FrontOf(train).z, 30, 0.05);
  EXPECT_GT(StepUntil([&] { return FrontOf(train).z > 300; }), 0);
  EXPECT_EQ(train.Platform(), nullptr);
}

TEST_F(TrainRunTest, TakesTheTimetableInTurn) {
  CStation& station = LineThroughStation(-400, 400);
  // The same field holds a length of stay or, with the clock type set below, a time of day in
  // seconds: 6 * 3600 is six in the morning.
  CDiaElement pass, byTheClock = Stay(6 * 3600), back = Stay(60);
  pass.action = DiaAction::Pass;
  byTheClock.timeType = DiaTimeType::Clock;
  back.action = DiaAction::Return;
  SetTimetable(station, {pass, byTheClock, back});
  CurrentSimulation.dayLength = 3;  // 9.6 seconds a step.
  CTrainGroup& train = AddTrain(3);
  Put(train, {2, -300}, {0, 1}, StartDirection::Forward);
  const int firstDay = CurrentClock.sumDays;

  // It runs through, turns at the buffer, and only then stops. Six o'clock has passed today.
  StepUntilState(train, TrainState::DoorsOpen);
  EXPECT_TRUE(train.IsReversed());
  StepUntilState(train, TrainState::Running);
  EXPECT_EQ(CurrentClock.sumDays, firstDay + 1);
  // A step is 9.6 seconds of the day, so the train leaves up to that much after six. Hours and
  // minutes are compared, since the seconds need not be 0.
  EXPECT_EQ(CurrentClock.hour * 60 + CurrentClock.minute, 6 * 60);

  // Going south, it turns at the other buffer and so arrives forward again. The third entry then
  // sends it back from the platform itself, though the line goes on to the north.
  StepUntilState(train, TrainState::DoorsOpen);
  EXPECT_FALSE(train.IsReversed());
  StepUntil([&] { return train.CurrentSpeed() != 0; });
  EXPECT_TRUE(train.IsReversed());
}

TEST_F(TrainRunTest, TurnsRoundAtATerminusWithItsDoorsToThePlatform) {
  CStation& station = LineThroughStation(-600, 50);
  CTrainGroup& train = AddTrain(3);
  // Short of the buffer, and at it.
  for (const auto& [offset, front] : {std::pair{0.0f, 30.0f}, {1.0f, 50.0f}}) {
    SetTimetable(station, {Stay(10, offset)});
    Put(train, {2, -500}, {0, 1}, StartDirection::Forward);
    StepUntilState(train, TrainState::DoorsOpen);
    Step(30);
    EXPECT_NEAR(FrontOf(train).z, front, 0.05);
    EXPECT_EQ(OpenSideX(train), 1) << offset;
    // The lever is already turned while the doors are still open: they stay open for 7 s of the
    // 10, and only one has passed.
    EXPECT_EQ(train.targetSpeed, -130);
    EXPECT_GT(StepUntil([&] { return FrontOf(train).z < -200; }), 0);
    EXPECT_EQ(train.State(), TrainState::Running);
    train.Stop();
  }
}

// Trains longer than the platform, and stop positions that leave the front beyond it, as well as those that
// fit.
TEST_F(TrainRunTest, GoesOnThroughAStationAndTurnsOnlyAtATerminus) {
  // Twelve cars are 240 m, more than twice the platform. An offset of 2 would put the front of
  // three cars at 190 and their rear at 130, clear of the platform, yet the checks below want some
  // of the train beside it.
  const struct {
    int cars;
    float offset;
  } cases[] = {{3, -1}, {3, 0}, {3, 0.5f},   {3, 1},  {4, 0.3f}, {6, -1},
               {6, 0},  {6, 1}, {12, -0.5f}, {12, 0}, {12, 1},   {3, 2}};
  for (const bool terminus : {false, true}) {
    // The terminus stands 100 m to the side, so that its track does not join the line of the first
    // round.
    const float x = terminus ? 100 : 0;
    CStation& station = LineThroughStation(-900, terminus ? 50 : 900, x);
    for (const auto& [cars, offset] : cases) {
      SCOPED_TRACE(testing::Message()
                   << cars << " cars at " << offset << (terminus ? " at the terminus" : ""));
      SetTimetable(station, {Stay(60, offset)});
      CTrainGroup& train = AddTrain(cars);
      ASSERT_TRUE(Put(train, {x + 2, -650}, {0, 1}, StartDirection::Forward));
      StepUntilState(train, TrainState::DoorsOpen);
      // Together these say that the train overlaps the platform. The centimetre is for the extreme
      // offsets, where only the rear or the front touches its end.
      EXPECT_LT(FrontOf(train).z - train.GetLength(), 50.01f);
      EXPECT_GT(FrontOf(train).z, -50.01f);
      EXPECT_EQ(OpenSideX(train), 1);
      EXPECT_EQ(train.Platform(), &station.Platforms()[0]);
      // It leaves after its stay, and only a terminus sends it back.
      EXPECT_NEAR(StepUntilState(train, TrainState::Running), 60 * 30, 2);
      // The state turns to Running before the train moves, so the direction is read once it has a
      // speed.
      StepUntil([&] { return train.CurrentSpeed() != 0; });
      EXPECT_EQ(train.IsReversed(), terminus);
      const float leftAt = FrontOf(train).z;
      Step(300);
      EXPECT_EQ(FrontOf(train).z > leftAt, !terminus);
      train.Stop();
    }
  }
}

// A stop that the train has been taken away from, by hand or with its lever, or that has gone with its
// station.
TEST_F(TrainRunTest, OpensItsDoorsOnlyAtAPlatform) {
  // Manual control keeps the train from driving itself while the lever is held. It is switched off
  // again at the end, and what the train then does by itself is what the test watches.
  const auto takeOver = [](CTrainGroup& train, float lever, const std::function<bool()>& until) {
    CurrentSimulation.manualControl = true;
    train.targetSpeed = lever;
    StepUntil(until);
    CurrentSimulation.manualControl = false;
  };
  const auto driveOn = [&](CTrainGroup& train) {
    // The last car has to be 10 m past the platform's end at 50, so that the train cannot simply
    // open its doors where it is.
    takeOver(train, 130, [&] { return FrontOf(train).z - train.GetLength() > 60; });
  };
  const struct {
    const char* name;
    std::function<void(CTrainGroup&)> interrupt;
    bool opens;
    TrainState when = TrainState::Stopping;
  } cases[] = {
      {"driven off with its doors open", driveOn, true, TrainState::DoorsOpen},
      {"driven on past the platform", driveOn, true},
      {"driven back into the throat",
       [&](CTrainGroup& train) { takeOver(train, -60, [&] { return FrontOf(train).z < -300; }); }, true},
      {"held by hand for a moment", [&](CTrainGroup& train) { takeOver(train, 130, [] { return true; }); },
       true},
      {"its lever turned", [](CTrainGroup& train) { train.targetSpeed = -130; }, true},
      {"its station deleted",
       [&](CTrainGroup& train) { CurrentScene->DeleteStation(&train.Platform()->Station()); }, false},
  };
  float x = 0;
  for (const auto& [name, interrupt, opens, when] : cases) {
    SCOPED_TRACE(name);
    // Each case has its own line, 100 m from the last, so a station that was deleted or a train
    // driven astray does not disturb the next.
    SetTimetable(LineThroughStation(-900, 900, x += 100), {Stay(20)});
    CTrainGroup& train = AddTrain(3);
    Put(train, {x + 2, -600}, {0, 1}, StartDirection::Forward);
    StepUntilState(train, when);
    interrupt(train);
    // Whatever it does next, it halts only at the platform or at a buffer, and opens its doors only there.
    bool opened = false;
    for (int step = 0; step < 3 * 60 * 30; ++step) {
      Step(1);
      const float front = FrontOf(train).z;
      // Judged by position alone, which still works when the station has been deleted.
      const bool atPlatform = front - train.GetLength() < 50.01f && front > -50.01f;
      const bool atBuffer = front > 899 || front - train.GetLength() < -899;
      opened |= train.State() == TrainState::DoorsOpen;
      if (train.CurrentSpeed() == 0 && !atPlatform && !atBuffer) {
        ADD_FAILURE() << "It halts with its first car at " << front;
        break;
      }
      if (train.State() == TrainState::DoorsOpen && !atPlatform) {
        ADD_FAILURE() << "Its doors open with its first car at " << front;
        break;
      }
    }
    EXPECT_EQ(opened, opens);
    train.Stop();
  }
}

TEST_F(TrainRunTest, FollowsItsRoutineThroughPoints) {
  // One branch leaves to the right, and a later one to the left: the same slot, on either hand.
  Lay({{0, -300}, {0, 700}});
  Lay({{0, 0}, {0, 40}, {20, 120}, {20, 400}});
  Lay({{0, 200}, {0, 240}, {-20, 320}, {-20, 600}});
  CTrainGroup& train = AddTrain(2);
  using enum PointChoice;
  // A routine is taken one entry a passage and starts again at its end. At the first point Right
  // is the branch and Left goes straight on; at the second it is the other way round.
  SetRoutine(PointAt({0, 0}), nullptr, {Right, Left, Left});
  SetRoutine(PointAt({0, 200}), nullptr, {Right});
  // The train's own routine goes before the general one above. The first trip leaves the line
  // before this point, so the second takes Left to (-20, 600), the third Right to (0, 700), and
  // the fourth is back at (20, 400).
  SetRoutine(PointAt({0, 200}), &train, {Left, Right});
  Put(train, {0, -200}, {0, 1}, StartDirection::Forward);

  for (const Vector2 buffer : {Vector2{20, 400}, {-20, 600}, {0, 700}, {20, 400}}) {
    StepUntil([&] { return train.IsReversed(); });
    EXPECT_NEAR(FrontOf(train).x, buffer.x, 0.05);
    EXPECT_NEAR(FrontOf(train).z, buffer.y, 0.05);
    StepUntil([&] { return !train.IsReversed(); });
    // The front stays the outer end of the first car even when the train runs backwards. With the
    // rear of its 40 m at the buffer at -300, it is at -260.
    EXPECT_NEAR(FrontOf(train).z, -260, 0.05);
  }
}

TEST_F(TrainRunTest, ByHandItTakesThePointAsSetAndIgnoresStations) {
  LineThroughStation(-300, 500);
  Lay({{2, 100}, {2, 140}, {22, 220}, {22, 500}});
  CurrentSimulation.manualControl = true;
  CTrainGroup& train = AddTrain(2);
  for (const auto& [state, x] : {std::pair{1, 22}, {0, 2}}) {
    PointAt({2, 100}).SetPointState(state);
    Put(train, {2, -200}, {0, 1}, StartDirection::Forward);
    Step(1500);
    EXPECT_NEAR(FrontOf(train).x, x, 0.05);
    EXPECT_NEAR(FrontOf(train).z, 500, 0.05);
    // By hand the lever stays where it was when the train halts at the buffer; a train that drives
    // itself would have turned round.
    EXPECT_EQ(train.targetSpeed, 130);
    train.Stop();
  }
}

TEST_F(TrainRunTest, KeepsToALimitFromItsFrontToItsRear) {
  Lay({{0, 0}, {0, 2000}});
  SetSpeedLimit(Lay({{0, 2000}, {0, 2200}}), 40);
  Lay({{0, 2200}, {0, 3000}});
  CTrainGroup& train = AddTrain(3);
  Put(train, {0, 100}, {0, 1}, StartDirection::Forward);

  // From 130 to 40 km/h at 4 km/h a second takes about 530 m, so braking is due near 1470. At 1300
  // it would be too early.
  StepUntil([&] { return FrontOf(train).z > 1300; });
  EXPECT_GT(train.CurrentSpeed(), 120);
  StepUntil([&] { return FrontOf(train).z > 2000; });
  EXPECT_NEAR(train.CurrentSpeed(), 40, 0.2);
  StepUntil([&] { return train.CurrentSpeed() > 40.2f; });
  // The limit ends at 2200, but the rear passes that only when the front is 60 m further on.
  EXPECT_NEAR(FrontOf(train).z, 2260, 2);
}

TEST_F(TrainRunTest, WithoutAccelerationItRunsAMetreAStepAt108) {
  SetSpeedLimit(Lay({{0, 0}, {0, 500}}), 40);
  CurrentSimulation.ignoreAcceleration = true;
  CTrainGroup& train = AddTrain(1);
  Put(train, {0, 100}, {0, 1});
  train.targetSpeed = 108;
  // One of the 101 steps does not move the train, so it covers 100 m. The limit of 40 on this
  // track does not hold it back.
  Step(101);
  EXPECT_NEAR(FrontOf(train).z, 200, 0.001);
  EXPECT_EQ(SystemSwitches[SystemSwitch::Velocity], 108);
}

TEST(TrainSoundTest, WheelsAreHeardOnTheJointsOfTheCurrentSceneOnly) {
  RecordingSoundDevice device;
  // With the motors silent, whatever is heard comes from the wheels.
  const ScopedValue noMotors(CurrentSettings.trainSound, false);
  TrainRig rig;
  rig.Lay({{0, -100}, {0, 200}});
  CScene& home = *CurrentScene;
  rig.Put(rig.AddTrain(1), {0, 0}, {0, 1}, StartDirection::Forward);
  const auto runAndListen = [&] {
    rig.Step(240);
    return device.Listen(300).Total();
  };
  rig.AddScene();
  // The new scene is the current one here. The train goes on running at home, but nothing of it
  // may be heard.
  EXPECT_EQ(runAndListen(), 0);
  home.MakeCurrent(ActivateCamera::No);
  EXPECT_GT(runAndListen(), 0);
}

TEST_F(TrainRunTest, AxlesLieOnTheArcOfACurve) {
  Lay({{0, -200}, {0, 0}, {200, 0}});
  CTrainGroup& train = AddTrain(2);
  // The front is about 49 m into the arc, so both cars, 40 m in all, lie on the curve.
  Put(train, {0, -150}, {0, 1});
  Step(1);
  for (const auto& car : train.Cars()) {
    for (const CAxlePoint& axle : car->AxlePoints()) {
      const Vector3 outward = axle.Position() - Vector3{200, axle.Position().y, -200};
      EXPECT_NEAR(Length(outward), 200, 0.01);
      EXPECT_NEAR(Dot(axle.Direction(), Normalize(outward)), 0, 0.001);
      // Along this arc from north to east the track's direction has a positive z. An axle points
      // the way its own car faces, so that of a reversed car is negative.
      EXPECT_EQ(axle.Direction().z < 0, car->IsReversed());
    }
  }
}

TEST_F(TrainRunTest, CrossesAWarpCarByCarAndTheCamerasFollow) {
  CScene* const here = CurrentScene;
  CRailWay* const exit = Lay({{0, 0}, {0, 300}}).back();
  CScene* const there = &AddScene();
  Warp(*exit, *Lay({{500, 0}, {900, 0}}).front());
  here->MakeCurrent(ActivateCamera::Yes);
  CTrainGroup& train = AddTrain(3);
  Put(train, {0, 200}, {0, 1}, StartDirection::Forward);
  const auto& cars = train.Cars();

  Matrix4 frame;
  ASSERT_TRUE(train.GetFollowCameraFrame(frame));
  // The camera follows the middle of the train: 30 m behind a front at 200.
  EXPECT_NEAR(frame.Row(3).z, 170, 0.01);

  StepUntil([&] { return cars[0]->IsWarping(); });
  EXPECT_FALSE(train.HandleCabCamera());
  EXPECT_EQ(CurrentScene, here);
  StepUntil([&] { return cars[1]->IsWarping(); });
  EXPECT_EQ(cars[0]->GetScene(), there);
  EXPECT_EQ(cars[1]->GetScene(), nullptr);
  EXPECT_EQ(cars[2]->GetScene(), here);
  // The middle car is between the scenes and belongs to neither, so there is no place for the
  // camera to follow.
  EXPECT_FALSE(train.GetFollowCameraFrame(frame));

  StepUntil([&] { return cars[2]->GetScene() == there; });
  EXPECT_TRUE(train.GetFollowCameraFrame(frame));
  EXPECT_EQ(CurrentScene, there);
  EXPECT_NEAR(frame.Row(3).x, FrontOf(train).x - 30, 0.01);
  EXPECT_NEAR(frame.Row(2).x, 1, 0.001);
  // Two car lengths, as before the warp: the crossing neither stretches nor squeezes the train.
  EXPECT_NEAR(Distance(cars[0]->pos, cars[2]->pos), 40, 0.01);
}

TEST_F(TrainRunTest, HaltsAMetreBeforeTheNearerEndOfAnotherTrain) {
  Lay({{0, 0}, {0, 2000}});
  CTrainGroup &ahead = AddTrain(3), &behind = AddTrain(2);
  Put(ahead, {0, 1500}, {0, 1});
  Put(behind, {0, 100}, {0, 1}, StartDirection::Forward);
  float hardestBraking = 0, lastSpeed = 0;
  StepUntil([&] {
    // The exchange stores the new speed and hands back the old, so the difference is what this
    // step took off. Normal braking takes 4 / 30 = 0.13 km/h a step, and a sudden halt would
    // exceed the 0.5 allowed below.
    hardestBraking =
        std::max(hardestBraking, std::exchange(lastSpeed, behind.CurrentSpeed()) - behind.CurrentSpeed());
    return FrontOf(behind).z > 1438;
  });
  EXPECT_LT(hardestBraking, 0.5);
  Step(300);
  // The rear of the train ahead is at 1500 - 60 = 1440.
  EXPECT_NEAR(FrontOf(behind).z, 1439, 0.01);
  EXPECT_EQ(behind.CurrentSpeed(), 0);
}

// Far along a rail way a float is coarser than at the start of the next one.
TEST_F(TrainRunTest, ComesToRestWhateverRoundingLeavesOfTheGap) {
  Lay({{0, 0}, {0, 900}});
  Lay({{0, 900}, {0, 960}});
  CTrainGroup &ahead = AddTrain(1), &behind = AddTrain(1);
  // Its rear is at 900.1, just over the joint, while the other train waits at about 899.1 on the
  // first rail way. The gap is thus added up from both. Each nudge shifts it by a few centimetres
  // at most, for another rounding.
  Put(ahead, {0, 920.1f}, {0, 1});
  Put(behind, {0, 890}, {0, 1}, StartDirection::Forward);
  for (int nudge = 0; nudge < 10; ++nudge) {
    ahead.targetSpeed = 1;
    Step(5);
    ahead.targetSpeed = 0;
    Step(400);
    // Exactly 0: a remainder too small to close must not leave the train creeping.
    EXPECT_EQ(behind.CurrentSpeed(), 0) << nudge;
  }
}

TEST_F(TrainRunTest, TwoTrainsShareASingleLineThroughItsBlock) {
  const auto [first, second] = AddSingleLine(0);
  const auto isOnLine = [](const CTrainGroup* train) { return std::abs(train->Cars()[0]->pos.z) < 200; };
  std::vector<const CTrainGroup*> passages;
  StepUntil([&, first = first, second = second] {
    EXPECT_FALSE(isOnLine(first) && isOnLine(second));
    for (const CTrainGroup* const train : {first, second}) {
      if (!isOnLine(train)) continue;
      EXPECT_EQ(GetRailBlockHolder("Single line"), train);
      // A passage counts only when the train differs from the last one, so six of them mean that
      // the two took turns, three each.
      if (passages.empty() || passages.back() != train) passages.push_back(train);
    }
    return passages.size() == 6 || HasFailure();
  });
  EXPECT_EQ(passages.size(), 6u);
  // The block is held at this moment, but under a name with a capital: names differ by case.
  EXPECT_EQ(GetRailBlockHolder("single line"), nullptr);
}

TEST_F(TrainRunTest, WalksRoundARingEnd) {
  LayRing({}, 200);
  CTrainGroup& train = AddTrain(1);
  ASSERT_TRUE(Put(train, {-200, 0}, {0, 1}));
  const CRailLocation front = train.GroupEnd(0);
  train.Stop();
  // A ring has no end to stop at, so the walk has to notice that it has come round.
  EXPECT_TRUE(LeavesPlatform(*front.railWay, front.end, nullptr));
  // None of these is ever used up by taking off the length of a rail way: 1e30 stays 1e30 in a
  // float, and comparisons with NaN are false. The scan must still end, and report a finite
  // distance.
  for (const float distance : {1e30f, INFINITY, NAN}) {
    const ScanResult result = ScanAhead(ScanPosition::Outward(front), distance, train, Scan::Move);
    EXPECT_EQ(result.obstacle, Obstacle::Blocked);
    EXPECT_TRUE(std::isfinite(result.distance));
  }
}

}  // namespace
}  // namespace maravel
