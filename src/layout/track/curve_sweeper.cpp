/*
 * Divides the curve between two canted frames into a list of track frames. Each stretch is fitted
 * with a curve and halved until the fit is a short straight, and the cant at every middle is
 * blended from the two ends and the curve. Short straights with canted ends get ramps, which are
 * swept by the same recursion and halved again while they twist too much. Frames are appended from
 * start to end, so the order of the recursive calls is the order of the track.
 */
#include "layout/track/curve_sweeper.h"

#include <algorithm>

#include "plugintypes/track/rail_plugin.h"

namespace maravel {
namespace {

constexpr float kTransition = 5;  // The metres over which an end's cant blends into the curve's.
// About 7.85 m. At this length the sine ramp of RampCantAt begins by losing a fifth of its cant
// per metre, the same slope as the 5 m linear blend of CantAt.
constexpr float kRampLength = kTransition * kPi / 2;
constexpr float kShortestRamp = kTransition * 0.2f;
// About 8.33 m for one ramp and 16.18 m for two. Each leaves some 0.47 m over, so the level piece
// between the ramps never has zero or negative length.
constexpr float kRoomForOneRamp = kTransition * 1.6650441f;
constexpr float kRoomForTwoRamps = kTransition * 3.2358403f;
constexpr float kSmallestCant = 0.01f;
constexpr float kLargestTwist = 0.1f;  // Between the up vectors of one span of a ramp.
constexpr float kSameDirection = 0.001f;

// The two places whose cants shape a stretch.
struct CantRange {
  Vector3 startPos;
  float start;
  Vector3 endPos;
  float end;
};

enum class Ramp { None, Off, In };

float CantAt(Vector3 pos, const CantRange& range, float curveCant) {
  if (pos == range.startPos) return range.start;
  if (pos == range.endPos) return range.end;
  // The weights fall from 1 to 0 within 5 m of each end. With a start cant of 0.1, a curve cant of
  // 0.05 and a far end, a place 2 m along gets 0.6 * 0.1 + 0.4 * 0.05 = 0.08.
  const float w0 = std::max(0.0f, 1 - Distance(pos, range.startPos) / kTransition);
  const float w1 = std::max(0.0f, 1 - Distance(pos, range.endPos) / kTransition);
  // On a stretch under 5 m the two weights can add up to more than 1; the curve's share then stops
  // at 0 and does not turn negative.
  return range.start * w0 + range.end * w1 + curveCant * std::max(0.0f, 1 - w0 - w1);
}

float RampCantAt(Vector3 pos, const CantRange& range, Ramp ramp) {
  const bool off = ramp == Ramp::Off;
  const float progress =
      Distance(pos, off ? range.startPos : range.endPos) / Distance(range.startPos, range.endPos);
  // Progress counts from the canted end, so the cant is full there, about 0.29 of it halfway, and
  // 0 at the other end.
  return (off ? range.start : range.end) * (1 - std::sin(progress * kPi / 2));
}

class CCurveSweeper {
 public:
  CCurveSweeper(std::vector<CSplitter>& frames, const CRailPlugin* rail) : frames_(frames), rail_(rail) {}

  // Appends every frame after `a`, up to and including `b`.
  void Sweep(const CSplitter& a, const CSplitter& b, const CantRange& range, Ramp ramp, int depth) {
    const CTrackCurve curve = CTrackCurve::Fit({a.pos, a.dir}, {b.pos, b.dir}, depth);
    const auto halve = [&](float cant, Ramp halves) {
      // Both halves keep the range of the whole stretch, so distances are still measured from its
      // true ends. The middle is appended once, as the end of the first half.
      const CSplitter middle = MakeTrackFrame(curve.middle.pos, curve.middle.dir, cant);
      Sweep(a, middle, range, halves, depth + 1);
      Sweep(middle, b, range, halves, depth + 1);
    };
    // This halving stops only when Fit reports a short straight, which is why Fit is given the
    // depth.
    if (!curve.shortStraight)
      return halve(CantAt(curve.middle.pos, range, CurveCant(curve, a.dir, rail_)), Ramp::None);

    const bool canted = std::abs(range.start) > kSmallestCant || std::abs(range.end) > kSmallestCant;
    const bool ramps = canted && Distance(a.dir, b.dir) < kSameDirection &&
                       curve.chordLength > kShortestRamp && depth < CTrackCurve::kMaxDepth;
    // Only a stretch that is not yet part of a ramp gets here. The pieces come back either marked
    // as ramps or with no cant, so they are not laid out again.
    if (ramps && ramp == Ramp::None) return LayRamps(a, b, range, curve, depth + 1);
    // Keeps the up vectors of neighbouring frames less than 0.1 apart, as far as the depth and
    // length limits allow.
    if (ramps && Distance(a.up, b.up) >= kLargestTwist)
      return halve(RampCantAt(curve.middle.pos, range, ramp), ramp);
    frames_.push_back(b);
  }

 private:
  // On a short straight with cant at one end or both.
  void LayRamps(const CSplitter& a, const CSplitter& b, const CantRange& range, const CTrackCurve& straight,
                int depth) {
    const auto level = [&](Vector3 pos) { return MakeTrackFrame(pos, straight.middle.dir); };
    const auto runOff = [&](const CSplitter& to) {
      Sweep(a, to, {a.pos, range.start, to.pos, 0}, Ramp::Off, depth);
    };
    const auto runIn = [&](const CSplitter& from) {
      Sweep(from, b, {from.pos, 0, b.pos, range.end}, Ramp::In, depth);
    };
    const auto runLevel = [&](const CSplitter& from, const CSplitter& to) {
      Sweep(from, to, {from.pos, 0, to.pos, 0}, Ramp::None, depth);
    };

    const bool off = std::abs(range.start) > kSmallestCant, in = std::abs(range.end) > kSmallestCant;
    // On 20 m with cant at both ends, the ramps take 0 to 7.85 and 12.15 to 20, with level track
    // between them.
    if (straight.chordLength > (off && in ? kRoomForTwoRamps : kRoomForOneRamp)) {
      const CSplitter from = off ? level(a.pos + kRampLength * a.dir) : a;
      const CSplitter to = in ? level(b.pos - kRampLength * b.dir) : b;
      if (off) runOff(from);
      runLevel(from, to);
      if (in) runIn(to);
    } else if (off != in) {
      // Too short for a full ramp, so the one ramp is squeezed into the whole length.
      Sweep(a, b, {a.pos, range.start, b.pos, range.end}, off ? Ramp::Off : Ramp::In, depth);
    } else if (range.start * range.end < 0) {
      // The ends lean opposite ways, so the two ramps meet level at the middle.
      runOff(level(straight.middle.pos));
      runIn(level(straight.middle.pos));
    } else {
      // Both ends lean the same way and there is no room to come level between them, so the track
      // goes straight from one cant to the other.
      frames_.push_back(b);
    }
  }

  std::vector<CSplitter>& frames_;
  const CRailPlugin* rail_;
};

}  // namespace

std::vector<CSplitter> SweepCurve(const CantedFrame& start, const CantedFrame& end, const CRailPlugin* rail) {
  // The sweep appends only what follows its first frame, so the start is put in here.
  std::vector<CSplitter> frames{start.frame};
  const CantRange range{start.frame.pos, start.cant, end.frame.pos, end.cant};
  CCurveSweeper(frames, rail).Sweep(start.frame, end.frame, range, Ramp::None, 0);
  return frames;
}

float CurveCant(const CTrackCurve& curve, Vector3 startDir, const CRailPlugin* rail) {
  if (!rail || !curve.IsArc()) return 0;
  const float cant = rail->CantForRadius(curve.radius);
  // The rail gives a cant for the radius alone, and the side comes from the turn: when the middle
  // heads left of the starting direction, 0.08 becomes -0.08.
  return Dot(LevelRight(startDir), curve.middle.dir) < 0 ? -cant : cant;
}

}  // namespace maravel
