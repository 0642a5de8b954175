/*
 * Joins two directed points by a straight, a single arc, an S-bend, or an arc with a straight run
 * beside it, and gives the point at which to cut the result. CurveFitter holds both ends and their
 * chord, and picks the shape by where the two tangents meet. Each half goes back in with the depth
 * raised by one, until it comes out as a short straight. The fitted middle is checked last, and a
 * plain straight takes its place if it cannot be used.
 */
#include "layout/track/track_curve.h"

#include "layout/view/helpers_3d.h"

namespace maravel {
namespace {

constexpr float kStraightTolerance = 0.2f;  // How far both tangents together may miss the other end.
constexpr float kLongestStraight = 100;
constexpr float kShortestRun = 1;  // A smaller difference between an arc's tangents is not worth a straight.
constexpr float kTiny = 0.001f;
constexpr int kMaxSearchRounds = 100;
constexpr float kFarthestMiddle =
    100'000;  // Ends that nearly allow no curve ask for a circle round the world.

class CurveFitter {
 public:
  CurveFitter(const CurvePoint& start, const CurvePoint& end)
      : p0_(start.pos),
        d0_(start.dir),
        p1_(end.pos),
        d1_(end.dir),
        length_(Distance(p0_, p1_)),
        chord_(Normalize(p1_ - p0_)),
        center_((p0_ + p1_) / 2) {}

  // Marked short whatever its length, which ends the halving.
  CTrackCurve Straight() const {
    return {.shortStraight = true, .chordLength = length_, .middle = {center_, chord_}};
  }

  CTrackCurve Fit() const {
    // A straight of 150 m is not short yet: it is cut at its centre into two of 75 m, which are.
    if (Length(p0_ + length_ * d0_ - p1_) + Length(p0_ + length_ * d1_ - p1_) < kStraightTolerance)
      return {
          .shortStraight = length_ <= kLongestStraight, .chordLength = length_, .middle = {center_, chord_}};

    Vector3 q0, q1;
    if (ClosestPointsOfLines(q0, q1, p0_, d0_, p1_, d1_)) return BetweenParallels();

    const Vector3 corner = (q0 + q1) / 2;
    // On a single bend the corner lies ahead of the start and behind the end, or the reverse if
    // the turn exceeds a half circle. The same sign at both ends means an S-bend. Beyond a half
    // circle both tangents count as negative, which flips the excess.
    const Vector3 a = corner - p0_, b = corner - p1_;
    if (Length(a) < kTiny || Length(b) < kTiny || Dot(b, d1_) * Dot(a, d0_) >= 0) return SBend();
    const float excess = Length(a) - Length(b);
    return ArcWithRun(Dot(a, d0_) < 0 ? -excess : excess);
  }

 private:
  CTrackCurve Compound(Vector3 pos, Vector3 dir) const {
    return {.compound = true, .chordLength = length_, .middle = {pos, dir}};
  }

  CTrackCurve BetweenParallels() const {
    if (Dot(d0_, d1_) <= kTiny) return ArcWithRun(Dot(p1_ - p0_, d0_));
    if (Dot(center_ - p0_, d0_) * Dot(center_ - p1_, d1_) > 0) return Arc();
    // The heading mirrored in the chord: if the chord lies 30 degrees off the heading, the middle
    // points 60 degrees off.
    const Vector3 heading = Normalize(d0_ + d1_);
    return Compound(center_, Normalize(2 * Dot(heading, chord_) * chord_ - heading));
  }

  // `excess` is how much longer the tangent from the start is than that to the end.
  CTrackCurve ArcWithRun(float excess) const {
    // Tangents of 50 and 30 m give an excess of 20: the cut lies 20 m past the start, and the arc
    // after it has 30 m on both sides.
    if (excess > kShortestRun) return Compound(p0_ + excess * d0_, d0_);
    if (excess < -kShortestRun) return Compound(p1_ + excess * d1_, d1_);
    return Arc();
  }

  CTrackCurve Arc() const {
    const float angle = Acos(Dot(d0_, d1_));
    const float radius = length_ / 2 / std::sin(angle / 2);
    const Vector3 chord = p1_ - p0_;
    const bool reflex = Dot(chord, d1_) < 0;
    // A right angle over a chord of 100 m has a radius of 70.7 m and its middle 20.7 m off the
    // chord; the 270-degree turn between the same ends has it 120.7 m off.
    const float rise = radius * (reflex ? 1 + std::cos(angle / 2) : 1 - std::cos(angle / 2));
    const Vector3 heading = HeadingAtMiddle();
    const Vector3 climb = chord - Dot(chord, heading) * heading;
    const Vector3 dir = Normalize((reflex ? kTwoPi - angle : angle) * radius * heading + 2 * climb);
    return {.radius = radius, .chordLength = length_, .middle = {center_ + rise * Normalize(d0_ - d1_), dir}};
  }

  // Near a half turn the sum of the directions is mostly rounding, and may even point backward.
  Vector3 HeadingAtMiddle() const {
    const Vector3 sum = d0_ + d1_;
    if (Length(sum) < kTiny) return chord_;
    // The chord runs the way the arc heads at its middle even beyond a half turn, so it decides
    // the sign.
    return Normalize(Dot(sum, chord_) < 0 ? -sum : sum);
  }

  // Two arcs of one radius that turn opposite ways.
  CTrackCurve SBend() const {
    const auto [n0, n1] = TowardCenters();
    const float radius = TouchingRadius(n0, n1);
    const Vector3 c0 = p0_ + radius * n0, c1 = p1_ + radius * n1;
    const Vector3 touch = (c0 + c1) / 2;
    const Vector3 t0 = Normalize(Cross(Cross(d0_, n0), touch - c0));
    const Vector3 t1 = Normalize(Cross(Cross(d1_, n1), touch - c1));
    return Compound(touch, Normalize(t0 + t1));
  }

  std::array<Vector3, 2> TowardCenters() const {
    const float along0 = Dot(chord_, d0_), along1 = Dot(chord_, d1_), turn = Dot(d0_, d1_);
    // The chord shows the side best at the end whose direction is farther from it; the other
    // normal comes from the two directions.
    if (std::abs(along1) > std::abs(along0)) {
      const Vector3 n1 = Normalize(d0_ - turn * d1_);
      return {Normalize(chord_ - along0 * d0_), along1 < 0 ? -n1 : n1};
    }
    const Vector3 n0 = Normalize(turn * d0_ - d1_);
    return {Dot(n0, chord_) < 0 ? -n0 : n0, Normalize(along1 * d1_ - chord_)};
  }

  // Doubles the radius until the circles overlap, and then bisects.
  float TouchingRadius(Vector3 n0, Vector3 n1) const {
    // At a quarter of the chord the centres are still at least half a chord apart, so the gap
    // cannot start below zero. While `radius` equals `high`, no overlap has been found and it
    // doubles.
    float radius = length_ / 4, low = radius, high = radius;
    for (int round = 0; round < kMaxSearchRounds; ++round) {
      const float gap = Distance(p0_ + radius * n0, p1_ + radius * n1) - 2 * radius;
      if (std::abs(gap) < kTiny) break;
      if (gap <= 0) {
        high = radius;
        radius = (radius + low) / 2;
      } else if (radius == high) {
        radius = high = 2 * radius;
      } else {
        low = radius;
        radius = (radius + high) / 2;
      }
    }
    return radius;
  }

  // The order matters: the length, chord and centre are initialised from the positions declared
  // before them.
  Vector3 p0_, d0_, p1_, d1_;
  float length_;
  Vector3 chord_;  // Of unit length.
  Vector3 center_;
};

}  // namespace

CTrackCurve CTrackCurve::Fit(const CurvePoint& start, const CurvePoint& end, int depth) {
  const CurveFitter fitter(start, end);
  if (depth >= kMaxDepth) return fitter.Straight();
  const CTrackCurve curve = fitter.Fit();
  // A middle that came out as NaN fails the distance test too, since comparing it gives false.
  const bool sound = curve.middle.dir != Vector3{} && Distance(curve.middle.pos, start.pos) < kFarthestMiddle;
  return sound ? curve : fitter.Straight();
}

}  // namespace maravel
