/*
 * Steps a box with a single mover and compares its pose with positions and angles worked out by
 * hand. Load builds the model and a fresh instance with the switch on, Step advances it by
 * thirtieths of a second and returns the frame of the box, and State gives the saved progress
 * behind it. Wind, clock and animation flags are shared values outside the fixture, changed under
 * a ScopedValue so that the next test finds them as they were. The last test covers the text form
 * of the saved states.
 */
#include <gtest/gtest.h>

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "plugin/world.h"
#include "support/model_rig.h"

namespace maravel {
namespace {

constexpr float kTolerance = 1e-4f;

// Takes the vector as variadic arguments because the preprocessor splits {1, 0, 0} at its commas.
// Without a closing semicolon, a message can still be streamed to it.
#define EXPECT_AT(actual, ...) EXPECT_LT(Distance(actual, Vector3 __VA_ARGS__), kTolerance)

// One box whose mover is active while its switch is on.
class Movers : public testing::Test {
 protected:
  void Load(std::string mover) {
    plugin_ = &rig_.Load("DefineSwitch \"On\"{}" + BoxObject("Part", "If \"On\"{" + mover + "}"));
    instance_.emplace(*plugin_);
    instance_->SetSwitch(0, 1);
  }
  // The result refers to the instance's own record, so it shows later steps too and ends with the
  // next Load.
  const CFrame& Step(int steps = 1) {
    while (steps-- > 0) plugin_->Step(&*instance_);
    return instance_->state.frames[0];
  }
  // Throws if the mover keeps no state, as is the case with clock hands.
  MoverState& State() { return instance_->state.movers.at(0); }

  ModelRig rig_;
  TestModelPlugin* plugin_ = nullptr;
  std::optional<TestInstance> instance_;
  ScopedValue<Vector3> calm_{WindVector, {}};
};

TEST_F(Movers, WithoutTimingsARotationJumpsThereAndBack) {
  Load("StaticRotation{ RotationAxis = (0, 1, 0); RotationAngle = 90; }");
  EXPECT_AT(Step().GetAxisZ(), {1, 0, 0});
  instance_->SetSwitch(0, 0);
  EXPECT_AT(Step().GetAxisZ(), {0, 0, 1});
}

// The delay of 0.5 s takes 15 steps and the movement 0.1 m a step. On the way back the 0.2 s of
// PostAnimationDelay come first: 6 steps of waiting, then 10 steps from 3 to 2. Turning round in
// mid-movement waits for no delay, so a single step already gains 0.1.
TEST_F(Movers, TheWayBackMirrorsTheDelaysOfTheWayThere) {
  Load(
      "StaticMove{ Displacement = (3, 0, 0); PreAnimationDelay = 0.5; AnimationTime = 1;"
      " PostAnimationDelay = 0.2; }");
  EXPECT_AT(Step(15).GetTranslation(), {0, 0, 0});
  EXPECT_AT(Step(10).GetTranslation(), {1, 0, 0});
  EXPECT_AT(Step(60).GetTranslation(), {3, 0, 0});
  instance_->SetSwitch(0, 0);
  EXPECT_AT(Step(6).GetTranslation(), {3, 0, 0});
  EXPECT_AT(Step(10).GetTranslation(), {2, 0, 0});
  instance_->SetSwitch(0, 1);  // Turns round where it is.
  EXPECT_AT(Step().GetTranslation(), {2.1f, 0, 0});
}

TEST_F(Movers, AStageThatEndsWithinAFramePassesOnTheRest) {
  Load("StaticMove{ Displacement = (3, 0, 0); PreAnimationDelay = 0.05; AnimationTime = 1; }");
  // The delay lasts 1.5 steps. Half of the second step is left for the movement: 3 m/s for 1/60 s
  // is 0.05 m.
  EXPECT_AT(Step(2).GetTranslation(), {0.05f, 0, 0});
}

TEST_F(Movers, HeldTimeAndPreviewsLeaveTheStateAlone) {
  Load("StaticMove{ Displacement = (3, 0, 0); AnimationTime = 1; ReverseTime = 0; }");
  Step(10);
  // A copy, since State returns a reference to the record that the steps below work on.
  const MoverState before = State();
  {
    const ScopedValue held(AnimationAdvance, false);
    EXPECT_AT(Step(5).GetTranslation(), {1, 0, 0});
    instance_->SetSwitch(0, 0);
    EXPECT_AT(Step().GetTranslation(), {0, 0, 0});  // A stage without length is passed all the same.
    instance_->SetSwitch(0, 1);
  }
  // With AnimationsLive off, the mover shows its end position at once and writes nothing to the
  // state.
  const ScopedValue linedUp(AnimationsLive, false);
  EXPECT_AT(Step().GetTranslation(), {3, 0, 0});
  EXPECT_EQ(State(), before);
}

TEST_F(Movers, InstancesAndThePreviewEachHaveTheirOwnProgress) {
  Load("StaticMove{ Displacement = (3, 0, 0); AnimationTime = 1; }");
  TestInstance other(*plugin_);
  other.SetSwitch(0, 1);
  Step(9);
  plugin_->Step(&other);
  // Steps without an instance advance the preview, whose pose is read from the object itself. At
  // 0.1 m a step, the three progresses stand at 9, 1 and 2 steps.
  for (int i = 0; i < 2; ++i) plugin_->Step(nullptr);
  EXPECT_AT(plugin_->FindObject("Part")->CurrentFrame().GetTranslation(), {0.2f, 0, 0});
  EXPECT_AT(other.state.frames[0].GetTranslation(), {0.1f, 0, 0});
  EXPECT_AT(Step().GetTranslation(), {1, 0, 0});
}

TEST_F(Movers, AFanGathersSpeedAndRunsDown) {
  Load("DynamicRotation{ RotationSpeed = 1; Acceleration = 0.5; Deceleration = 1; }");
  // Half a turn per second squared adds pi / 900 radians a step to the speed in each step, so the
  // first three steps turn by 1, 2 and 3 such units.
  constexpr float kAngle = (1 + 2 + 3) * kPi / 900;
  EXPECT_AT(Step(3).GetAxisX(), {std::cos(kAngle), std::sin(kAngle), 0});
  Step(100);
  // first.y is the speed in radians a step: one turn a second is 2 pi / 30. first.x is the angle,
  // kept below a full turn.
  EXPECT_NEAR(State().first.y, kPi / 15, kTolerance);
  EXPECT_LT(State().first.x, kTwoPi);
  instance_->SetSwitch(0, 0);
  // Slowing down by pi / 450 a step takes 30 steps from full speed. After 15 half of it is left,
  // and the 31st must stay at exactly 0, not turn backwards.
  Step(15);
  EXPECT_NEAR(State().first.y, kPi / 30, kTolerance);
  Step(16);
  EXPECT_EQ(State().first.y, 0);
}

TEST_F(Movers, ABackwardFanTurnsOnlyWhileItIsOn) {
  Load("DynamicRotation{ RotationSpeed = -1.5; }");
  // Five steps at -1.5 turns a second make a quarter turn backwards. Without Acceleration and
  // Deceleration the fan has full speed in the first step and stops at once.
  EXPECT_AT(Step(5).GetAxisX(), {0, -1, 0});
  instance_->SetSwitch(0, 0);
  EXPECT_AT(Step(5).GetAxisX(), {0, -1, 0});
}

TEST_F(Movers, AVaneSwingsWithTheWindAndItsOwnMovement) {
  Load("TrackWind{ TrackSpeed = 2; FixAxis = (0, 5, 0); }");
  WindVector = {0.5f, 0.3f, 0};
  // The part of the wind along FixAxis does not tilt the vane. It turns in the plane across that
  // axis, first by 45 degrees and in the end fully into the wind.
  EXPECT_AT(Step().GetAxisZ(), {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
  EXPECT_AT(Step(40).GetAxisZ(), {1, 0, 0});

  // WindVector keeps its value but no longer counts, so the vane follows the air that its own
  // movement along +Z meets. Once the object stands still, the vane stays as it is.
  const ScopedValue sheltered(CurrentSettings.wind, false);
  for (int i = 1; i <= 40; ++i) {
    instance_->pos.z = float(i);
    Step();
  }
  EXPECT_AT(Step().GetAxisZ(), {0, 0, -1});
}

TEST_F(Movers, AWindmillApproachesTheLimitOfItsBlades) {
  // Only the wind along the rotation axis drives the mill, unless Directional = no makes its whole
  // strength count, whatever its direction. The turn per step approaches 0.45 radians divided by
  // Symmetric, with 0 taken as 1: 0.15 for three blades, 0.225 for two. The light wind of the
  // first case stays well below that, at about 0.051.
  const struct {
    std::string keys;
    Vector3 wind;
    float step;
  } cases[] = {
      {"RotationSpeed = 1; Symmetric = 3;", {5, 0, -0.01f}, -0.15f * (1 - std::exp(-0.01f * kTwoPi / 0.15f))},
      {"RotationSpeed = 1; Symmetric = 0;", {0, 0, 1000}, 0.45f},
      {"RotationSpeed = 1; Symmetric = 1;", {1000, 0, 0}, 0},
      {"Directional = no; RotationSpeed = 1; Symmetric = 2;", {-1000, 0, 0}, 0.225f},
  };
  for (const auto& [keys, wind, step] : cases) {
    SCOPED_TRACE(keys);
    Load("Windmill{" + keys + "}");
    WindVector = wind;
    EXPECT_AT(Step(2).GetAxisX(), {std::cos(2 * step), std::sin(2 * step), 0});
  }
}

TEST_F(Movers, ClockHandsShowTheLayoutsTimeEvenAfterYears) {
  // 20 minutes 45 seconds are 20.75 minutes: 124.5 degrees for the minute hand, and 90 + 10.375
  // for the hour hand at three. The days test precision, since 40000 of them are 3.456e9 seconds,
  // where neighbouring floats lie 256 apart.
  const ScopedValue clock(CurrentClock, {.hour = 15, .minute = 20, .second = 45, .sumDays = 40000});
  for (const auto& [hand, degrees] : {std::pair{"Hour", 100.375f}, {"Minute", 124.5f}, {"Second", 270.0f}}) {
    Load(Format("AnalogClock = %s;", hand));
    EXPECT_AT(Step().GetAxisX(), {std::cos(Radians(degrees)), std::sin(Radians(degrees)), 0}) << hand;
    EXPECT_TRUE(instance_->state.movers.empty());
  }
  const ScopedValue viewer(PluginViewerActive, true);
  // In the plugin viewer the hand rests at zero; the model is still the second hand of the last
  // round.
  EXPECT_AT(Step().GetAxisX(), {1, 0, 0});
}

TEST_F(Movers, DegenerateNumbersLeaveASoundPose) {
  const std::string huge = "340282346638528859811704183484516925440";  // The largest float; more is refused.
  for (const std::string& mover : std::vector<std::string>{
           "StaticRotation{ RotationAxis = (0, 0, 0); RotationAngle = 90; AnimationTime = " + huge + "; }",
           "DynamicRotation{ RotationAxis = (0, 0, 0); RotationSpeed = " + huge + "; }",
           "TrackWind{ TrackSpeed = " + huge + "; FixAxis = (0, 0, 0); }",
           "TrackWind{ TrackSpeed = 0; FixAxis = (0, 0, 1); }",
           "Windmill{ RotationAxis = (0, 0, 0); RotationSpeed = " + huge + "; Symmetric = 1; }"}) {
    // The second state is finite but so close to the largest float that a plain addition could
    // reach infinity. It is set after Load because Load makes a new record.
    for (const MoverState saved : {MoverState{}, MoverState{{3e38f, -3e38f, 3e38f}, {0, 1, 0}}}) {
      Load(mover);
      State() = saved;
      WindVector = {0, 2, 0};
      EXPECT_AT(Step(3).GetAxisX(), {1, 0, 0}) << mover;
      EXPECT_TRUE(IsFinite(State().first) && IsFinite(State().second)) << mover;
    }
  }
}

TEST(SavedStates, AreWrittenAndReadInTheLayoutsSyntax) {
  const std::string text =
      "TexAnimState = 2, 7;\n"
      "MoverState = (1.500000, 2.000000, 3.000000), (4.000000, 5.000000, -6.000000);\n"
      "ParticleState = -1.000000, (7.000000, 8.000000, 9.000000);\n";
  DataReader in(text.c_str());
  TexAnimState animation;
  MoverState mover;
  ParticleState emitter;
  // The next key is TexAnimState, so this returns false and must leave the text untouched for the
  // readers below, which run in the order of the lines.
  EXPECT_FALSE(ReadMoverState(in, mover));
  ASSERT_TRUE(ReadTexAnimState(in, animation) && ReadMoverState(in, mover) && ReadParticleState(in, emitter));
  EXPECT_EQ(animation, (TexAnimState{2, 7}));
  EXPECT_EQ(mover, (MoverState{{1.5f, 2, 3}, {4, 5, -6}}));

  DataWriter out;
  WriteTexAnimState(out, animation);
  WriteMoverState(out, mover);
  WriteParticleState(out, emitter);
  EXPECT_EQ(out.Text(), text);

  DataReader cut("MoverState = (1, 2, 3);");
  EXPECT_THROW(ReadMoverState(cut, mover), CSynErr);
  // The reader stops where the second vector should follow, not at the start of the statement.
  EXPECT_STREQ(cut.Cursor(), ";");
}

}  // namespace
}  // namespace maravel
