#include "layout/train/track_seeker.h"

#include "layout/track/rail_connector.h"
#include "layout/track/rail_way.h"

namespace maravel {
namespace {

// The frame of the connector at one end of a rail way, facing away from the rail way.
CSplitter FrameLeaving(const CRailWay& way, int end) {
  return way.Connector(end).GetOrientedFrame(way.Link(end).side == 1);
}

}  // namespace

void CTrackSeeker::GoOn(CRailWay& next, int heading) {
  start_ = {&next, heading, start_.distance - start_.railWay->GetLength()};
}

float CTrackSeeker::PlaceOf(std::size_t n) const {
  return start_.distance + std::abs(Entry(n).distance - Entry(0).distance);
}

void CTrackSeeker::Visit(const RailSpan& span) {
  const CSplitter &a = span.a, &b = span.b;
  while (!IsDone()) {
    const float along = PlaceOf(placed_) - span.distance;
    if (along > span.length) return;
    const float t = span.length > 0 ? along / span.length : 0;
    // A span is the chord of a curve. This bends it out to the arc.
    const Vector3 bulge = (a.dir - b.dir) * (span.length * (1 - t) * t / 2);
    LayNext(Lerp(a.pos, b.pos, t) + bulge, Lerp(a.dir, b.dir, t), Lerp(a.up, b.up, t));
  }
}

void CTrackSeeker::LayBefore() {
  while (!IsDone() && PlaceOf(placed_) < 0) {
    const CSplitter frame = FrameLeaving(*start_.railWay, 1 - start_.heading);
    LayNext(frame.pos - frame.dir * PlaceOf(placed_), -frame.dir, frame.up);
  }
}

void CTrackSeeker::LayBeyond() {
  const CSplitter frame = FrameLeaving(*start_.railWay, start_.heading);
  const float length = start_.railWay->GetLength();
  while (!IsDone()) LayNext(frame.pos + frame.dir * (PlaceOf(placed_) - length), frame.dir, frame.up);
}

void CTrackSeeker::LayNext(Vector3 position, Vector3 walkDirection, Vector3 up) {
  const CTrackPointEntry& entry = Entry(placed_++);
  if (!entry.point) return;
  const bool walksToCarFront = reverse_ != entry.reversed;
  entry.point->Set(position, walksToCarFront ? walkDirection : -walkDirection, up, *start_.railWay);
}

}  // namespace maravel
