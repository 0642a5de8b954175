/*
 * Fits curves between two directed points and sweeps them into rows of frames, comparing both with
 * geometry that can be worked out by hand. The first test looks at the fitted curve alone, while
 * the others go through Sweep, which turns points and cants into the framed ends that SweepCurve
 * takes. CantOf reads the cant back from a finished frame. The last test gives up exact shapes and
 * checks only what must hold for arbitrary ends, including degenerate ones.
 */
#include "layout/track/track_curve.h"

#include <random>

#include "layout/track/curve_sweeper.h"
#include "track_test.h"

namespace maravel {
namespace {

constexpr float kHalfRoot2 = 0.70710678f;

// The sideways lean of the up vector per unit of height, with the same sign as the cant given to
// Sweep.
float CantOf(const CSplitter& frame) { return Dot(frame.up, LevelRight(frame.dir)) / frame.up.y; }

std::vector<CSplitter> Sweep(CurvePoint start, float startCant, CurvePoint end, float endCant) {
  return SweepCurve({MakeTrackFrame(start.pos, start.dir, startCant), startCant},
                    {MakeTrackFrame(end.pos, end.dir, endCant), endCant}, nullptr);
}

TEST(TrackCurve, FindsTheKindOfCurveAndItsMiddle) {
  enum Kind { Short, Long, Arc, Compound };
  const struct {
    const char* name;
    CurvePoint end;
    Kind kind;
    CurvePoint middle;
    // Fit reports -1 for straights and for compound curves, which have no single radius.
    float radius = -1;
  } cases[] = {
      {"short straight", {{0, 0, 50}, kAxisZ}, Short, {{0, 0, 25}, kAxisZ}},
      {"long straight", {{0, 0, 150}, kAxisZ}, Long, {{0, 0, 75}, kAxisZ}},
      {"quarter",
       {{20, 0, 20}, kAxisX},
       Arc,
       {{20 - 20 * kHalfRoot2, 0, 20 * kHalfRoot2}, {kHalfRoot2, 0, kHalfRoot2}},
       20},
      {"three quarters",
       {{20, 0, -20}, -kAxisX},
       Arc,
       {{20 + 20 * kHalfRoot2, 0, 20 * kHalfRoot2}, {kHalfRoot2, 0, -kHalfRoot2}},
       20},
      {"half", {{40, 0, 0}, -kAxisZ}, Arc, {{20, 0, 20}, kAxisX}, 20},
      {"half, with rounding", {{40, 0, 0}, {-1e-6f, 1e-7f, -1}}, Arc, {{20, 0, 20}, kAxisX}, 20},
      {"run, then arc", {{20, 0, 50}, kAxisX}, Compound, {{0, 0, 30}, kAxisZ}},
      {"arc, then run", {{50, 0, 20}, kAxisX}, Compound, {{20, 0, 20}, kAxisX}},
      {"crossover", {{20, 0, 20}, kAxisZ}, Compound, {{10, 0, 10}, kAxisX}},
      // A quarter to the right and an eighth to the left, both of radius 20.
      {"S-bend",
       {{20 + 20 * kHalfRoot2, 0, 40 - 20 * kHalfRoot2}, {kHalfRoot2, 0, kHalfRoot2}},
       Compound,
       {{20, 0, 20}, kAxisX}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each curve starts at the origin heading along z. For the end {20, 0, 50} heading along x, a
    // run of 30 leaves just enough for an arc of radius 20, so the middle is the joint at z = 30.
    const CTrackCurve curve = CTrackCurve::Fit({{}, kAxisZ}, c.end);
    EXPECT_EQ(curve.shortStraight, c.kind == Short);
    EXPECT_EQ(curve.compound, c.kind == Compound);
    EXPECT_NEAR(curve.radius, c.radius, 0.01);
    EXPECT_THAT(curve.middle.pos, IsAt(c.middle.pos, 0.02f));
    EXPECT_THAT(curve.middle.dir, IsAt(c.middle.dir, 0.002f));
  }
}

TEST(TrackCurve, CutsAQuarterCircleIntoSixteenSpansOnTheArc) {
  const std::vector<CSplitter> frames = Sweep({{}, kAxisZ}, 0, {{20, 0, 20}, kAxisX}, 0);
  ASSERT_EQ(frames.size(), 17u);
  // The centre of the turn is {20, 0, 0}, so going 20 to the right from each frame must lead
  // there. This checks the frame's sideways direction along with its position.
  for (const CSplitter& frame : frames) EXPECT_THAT(frame.pos + 20 * frame.right, IsAt({20, 0, 0}, 0.01f));
}

TEST(TrackCurve, RunsCantOffOnAStraightWhereThereIsRoom) {
  const struct {
    float length, startCant, endCant;
    // Where along z the frames without cant lie. In the first case they are 7.854 from either end
    // of the 50, as 50 - 7.854 = 42.146. An empty list means that the track never gets level.
    std::vector<float> levelAt;
  } cases[] = {
      {50, 0.05f, 0.05f, {7.854f, 42.146f}},
      {50, 0, 0.05f, {0, 42.146f}},
      {16, 0.05f, -0.05f, {8}},
      {16, 0.05f, 0.05f, {}},
      {8, 0.05f, 0, {8}},
  };
  for (const auto& c : cases) {
    std::vector<float> levelAt;
    for (const CSplitter& frame : Sweep({{}, kAxisZ}, c.startCant, {c.length * kAxisZ, kAxisZ}, c.endCant)) {
      if (std::abs(CantOf(frame)) < 1e-6f) levelAt.push_back(frame.pos.z);
    }
    EXPECT_THAT(levelAt, testing::Pointwise(testing::FloatNear(0.001f), c.levelAt)) << c.length;
  }

  const std::vector<CSplitter> steep = Sweep({{}, kAxisZ}, 0.12f, {8 * kAxisZ, kAxisZ}, 0);
  ASSERT_EQ(steep.size(), 3u);
  // Cant does not run off linearly: halfway it is about 0.035, not 0.06.
  EXPECT_NEAR(CantOf(steep[1]), 0.12f * (1 - kHalfRoot2), 1e-5);
}

TEST(TrackCurve, AnyEndsGiveABoundedRowOfSoundFrames) {
  std::mt19937 random(1);
  const auto onGrid = [&] {
    // Gives -1, 0 or 1, so directions can be zero and the two ends can coincide.
    const auto coordinate = [&] { return static_cast<float>(random() % 3) - 1; };
    return Vector3{coordinate(), coordinate(), coordinate()};
  };
  for (int round = 0; round < 1000; ++round) {
    const CurvePoint start{{}, onGrid()}, end{30 * onGrid(), onGrid()};
    const std::vector<CSplitter> frames = Sweep(start, 0.1f, end, -0.1f);
    ASSERT_LE(frames.size(), (3u << CTrackCurve::kMaxDepth) + 1);
    ASSERT_EQ(frames.back().pos, end.pos);
    for (const CSplitter& frame : frames) {
      ASSERT_TRUE(IsFinite(frame.pos));
      // For unit vectors the product is 1 only if they are square to each other and not mirrored.
      ASSERT_NEAR(Dot(Cross(frame.up, frame.dir), frame.right), 1, 1e-3);
    }
  }
}

}  // namespace
}  // namespace maravel
