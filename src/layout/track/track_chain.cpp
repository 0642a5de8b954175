/*
 * Turns the points of a chain into the curve pieces of each track and of the centre line. A point
 * can hold attached ends, one slot for each track, and attaching one moves the point to the mean
 * of them. For the pieces, the chain is first cut where it counts as finished, and then divided at
 * joints on its inner segments so that a piece rounds one corner. Editing works on the last point.
 */
#include "layout/track/track_chain.h"

#include <algorithm>

#include "layout/scene/scene.h"
#include "plugin/world.h"
#include "plugintypes/track/rail_plugin.h"

namespace maravel {
namespace {

constexpr float kFinishDistance = 4.5f;
constexpr float kParallel = 0.999f;

// No curve joins ends that face the same way on one line, or that stand back to back.
bool CanJoin(const CSplitter& from, const CSplitter& to) {
  // Ends that look at each other have facing -1 and ahead 1, and can be joined. Parallel ends that
  // are set off sideways can be too, as the chord then leaves their line.
  const float ahead = Dot(Normalize(to.pos - from.pos), from.dir);
  const float facing = Dot(to.dir, from.dir);
  return !(facing > kParallel && std::abs(ahead) > kParallel) && !(facing < -kParallel && ahead < 0);
}

// The direction at the other end of a single arc.
Vector3 MirrorAboutChord(Vector3 dir, Vector3 from, Vector3 to) {
  // The tangents at both ends of an arc make equal angles with its chord. With a chord along z,
  // (0.6, 0, 0.8) becomes (-0.6, 0, 0.8).
  const Vector3 chord = Normalize(to - from);
  return 2 * Dot(chord, dir) * chord - dir;
}

// The points that are laid, and the places at which the pieces of a track meet.
class ChainShape {
 public:
  ChainShape(std::span<const CTrackCursor> points, const TrackOptions& options)
      : points_(points), tracks_(options.tracks), lift_(SurfaceLift(options) * kAxisY) {}

  // The index after the last track stands for the centre line.
  std::vector<ChainPiece> Pieces(int track) const {
    const bool centerLine = track == tracks_.trackNum;
    const float offset = centerLine ? 0 : tracks_.OffsetOf(track);
    const auto aside = [&](const CurvePoint& point) {
      return CurvePoint{point.pos + offset * LevelRight(point.dir), point.dir};
    };

    const ChainPiece ends = centerLine ? MeanEnds() : Ends(track);
    std::vector<ChainPiece> pieces;
    // An attached end already lies on its own track, so only a free one is moved aside.
    CurvePoint start = points_.front().Attachment(track) ? ends.start : aside(ends.start);
    // Two or three points give one piece without a joint, and four give two pieces that meet on
    // the middle segment. A piece starts exactly where the last one ended, which leaves no gap.
    for (std::size_t segment = 1; segment + 2 < points_.size(); ++segment) {
      pieces.push_back({start, aside({lift_ + ComputeControlPoint(segment), Heading(segment)})});
      start = pieces.back().end;
    }
    pieces.push_back({start, points_.back().Attachment(track) ? ends.end : aside(ends.end)});
    return pieces;
  }

 private:
  float SegmentLength(std::size_t segment) const {
    return Distance(points_[segment].pos, points_[segment + 1].pos);
  }
  Vector3 Heading(std::size_t segment) const {
    return Normalize(points_[segment + 1].pos - points_[segment].pos);
  }

  // Shares an inner segment between its two corners, in proportion to what they have on their other sides.
  // The first and the last segment belong wholly to one corner, and so count double.
  Vector3 ComputeControlPoint(std::size_t segment) const {
    // With segments of 10, 30 and 20, `before` is min(30, 20) = 20 and `after` is min(30, 40) =
    // 30. The joint then lies 20 / 50 of the way along, 12 from the first corner.
    const float length = SegmentLength(segment);
    const float before = std::min(length, SegmentLength(segment - 1) * (segment == 1 ? 2.0f : 1.0f));
    const float after =
        std::min(length, SegmentLength(segment + 1) * (segment + 3 == points_.size() ? 2.0f : 1.0f));
    return (before * points_[segment + 1].pos + after * points_[segment].pos) / (before + after);
  }

  // Where a track starts and finishes; a free end still lies on the centre line.
  ChainPiece Ends(int track) const {
    const CTrackNode* const head = points_.front().Attachment(track);
    const CTrackNode* const tail = points_.back().Attachment(track);
    CurvePoint start{lift_ + points_.front().pos, Heading(0)};
    CurvePoint end{lift_ + points_.back().pos, Heading(points_.size() - 2)};
    // Attached ends are taken as they stand, without the lift. The tail's frame faces out of its
    // own track, against the new one, and so is reversed.
    if (head) start = {head->frame.pos, head->frame.dir};
    if (tail) end = {tail->frame.pos, -tail->frame.dir};
    // Two points with one attached end make a single arc, so the free end's direction follows from
    // the attached one.
    if (points_.size() == 2 && head && !tail) end.dir = MirrorAboutChord(start.dir, start.pos, end.pos);
    if (points_.size() == 2 && tail && !head) start.dir = MirrorAboutChord(end.dir, start.pos, end.pos);
    return {start, end};
  }

  ChainPiece MeanEnds() const {
    ChainPiece sum;
    for (int track = 0; track < tracks_.trackNum; ++track) {
      const auto [start, end] = Ends(track);
      sum = {{sum.start.pos + start.pos, sum.start.dir + start.dir},
             {sum.end.pos + end.pos, sum.end.dir + end.dir}};
    }
    const auto count = static_cast<float>(tracks_.trackNum);
    return {{sum.start.pos / count, Normalize(sum.start.dir)}, {sum.end.pos / count, Normalize(sum.end.dir)}};
  }

  std::span<const CTrackCursor> points_;
  TrackBundle tracks_;
  Vector3 lift_;
};

}  // namespace

Vector3 CTrackCursor::SetPosition(Vector3 position, SnapFreedom freedom) {
  pos = position;
  const std::optional<SurfacePoint> surface = CurrentScene->SnapToSurface(pos, freedom);
  // Without a surface, `surfacePos` and `surfaceNormal` keep their earlier values, so `onSurface`
  // has to be read first.
  onSurface = surface.has_value();
  if (surface) {
    surfacePos = surface->point;
    surfaceNormal = surface->normal;
  }
  return pos;
}

const CTrackNode* CTrackCursor::Attachment(int track) const {
  return track < std::ssize(ends) && ends[track].IsAttached() ? &ends[track] : nullptr;
}

int CTrackCursor::AttachedCount() const {
  return static_cast<int>(std::ranges::count_if(ends, &CTrackNode::IsAttached));
}

bool TrackChain::AttachTrackEnd(const CTrackNode& node, int trackNum) {
  CTrackCursor& point = Current();
  if (point.ends.empty()) point.ends.emplace_back();
  // Emptied before the tests, so a refused node leaves the slot unattached and not with its
  // earlier end.
  point.ends.back().Clear();
  if (!node.IsAttached()) return true;

  if (Size() > 1) {
    const std::size_t previous = Size() - 2;
    const CTrackNode* const from = points_[previous].Attachment(static_cast<int>(point.ends.size()) - 1);
    if (IsNearNext(previous, trackNum) || (from && !CanJoin(from->frame, node.frame))) return false;
  }

  point.ends.back() = node;
  Vector3 sum;
  for (const CTrackNode& end : point.ends) {
    if (end.IsAttached()) sum += end.frame.pos;
  }
  point.SetPosition(sum / static_cast<float>(point.AttachedCount()), {});
  return true;
}

void TrackChain::RemoveLast() {
  std::vector<CTrackNode>& ends = Current().ends;
  if (ends.size() > 1) {
    ends.resize(ends.size() - (ends.back().IsAttached() ? 2 : 1));
    return;
  }
  // Kept because the point before takes over this position once it has become the last.
  const Vector3 pos = Current().pos;
  points_.pop_back();
  if (!IsEmpty()) Current().pos = pos;
}

bool TrackChain::IsNearNext(std::size_t index, int trackNum) const {
  // The first test stops EndIndex at the last point. A fully attached point ends the chain as
  // well, except the first, from which the chain sets out.
  return index + 1 >= Size() || (index > 0 && points_[index].IsFullyAttached(trackNum)) ||
         Distance(points_[index].pos, points_[index + 1].pos) < kFinishDistance;
}

// Points at 0, 20 and 22 on a line give 1, as the last two are less than 4.5 apart. An empty chain
// gives 0, and so does one whose second point is too near; Pieces then returns nothing.
std::size_t TrackChain::EndIndex(int trackNum) const {
  std::size_t index = 0;
  while (!IsNearNext(index, trackNum)) ++index;
  return index;
}

std::vector<ChainPiece> TrackChain::Pieces(const TrackOptions& options, int track) const {
  const std::size_t last = EndIndex(options.tracks.trackNum);
  if (last == 0) return {};
  // After this cut all segments are at least 4.5 long, so ChainShape never divides by a length of
  // 0.
  return ChainShape(std::span(points_).first(last + 1), options).Pieces(track);
}

float SurfaceLift(const TrackOptions& options) {
  if (!options.liftRailSurface) return 0;
  return options.plugins.rail ? options.plugins.rail->SurfaceAlt() : options.plugins.Stack(false).Height();
}

}  // namespace maravel
