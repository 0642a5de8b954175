// Finding places, spans and ends of a rail way, on the screen and in the world.
#include "layout/track/picking.h"
#include "layout/track/rail_connector.h"
#include "layout/track/rail_visitor.h"
#include "layout/track/rail_way.h"
#include "plugin/world.h"

namespace maravel {
namespace {

constexpr float kOutOfReach = 1000;
constexpr float kWorldPickReach = 4;

// Two steps share each place. Measuring from a little way inside each makes the pointer's side choose the
// step, and with it the direction in which new track leaves.
constexpr float kScreenInset = 0.25f;  // Of the step's length.
constexpr float kWorldInset = 0.1f;    // Metres.

// Offers the nearer end of a step; the other, if no track can be joined at that one.
void OfferStepEnd(NearestPick<CTrackNode>& record, float reach, CRailWay& way, const RailSpan& step,
                  std::array<float, 2> distances, bool measure) {
  const int nearer = distances[0] < distances[1] ? 0 : 1;
  for (const int end : {nearer, 1 - nearer}) {
    const CSplitter frame = end == 0 ? step.a.Oriented(true) : step.b;
    if (!way.IsOpenAt(end, frame.pos)) continue;
    // The steps may add up to a hair more than the length, and a session takes no place beyond an end.
    const float fromEnd =
        end == 0 ? step.distance : std::max(way.GetLength() - step.distance - step.length, 0.0f);
    return record.Offer(distances[end], reach, {end, measure ? fromEnd : 0, frame, &way, step.index});
  }
}

void PickSpot(CRailWay& way, const TrackQuery& query) {
  SpanFunction visitor([&](const RailSpan& step) {
    const float inset = kScreenInset * step.length;
    const float toA = query.DistanceTo(step.a.pos + inset * step.a.dir).value_or(kOutOfReach);
    const float toB = query.DistanceTo(step.b.pos - inset * step.b.dir).value_or(kOutOfReach);
    OfferStepEnd(RailScreenPick, kPickReach, way, step, {toA, toB}, true);
  });
  way.WalkSteps(true, visitor);
}

void PickSpans(CRailWay& way, const TrackQuery& query) {
  SpanFunction visitor([&](const RailSpan& span) {
    const Vector3 middle = (span.a.pos + span.b.pos) / 2;
    query.UpdateFlags(way.SpanFlags(span.index), middle);
    if (query.kind != PickKind::Point) return;
    RailScreenPick.Offer(query.DistanceTo(middle), PickRadius(middle, span.length / 2),
                         {1, 0, span.a, &way, span.index});
  });
  way.WalkSpans(true, visitor);
}

void PickFreeEnds(CRailWay& way, const TrackQuery& query) {
  for (const int end : {1, 0}) {
    if (way.Link(end).LinkCount() < 2)
      RailScreenPick.Offer(query.DistanceTo(way.Connector(end).Pos()), kPickReach, way.EndNode(end));
  }
}

}  // namespace

void CRailWay::ClearMarks() {
  for (CSplitter& frame : frames_) frame.flags &= ~kMarked;
}

void CRailWay::Pick(const TrackQuery& query) {
  switch (query.kind) {
    case PickKind::Spot: ClearMarks(); return PickSpot(*this, query);
    case PickKind::Ends: ClearMarks(); return PickFreeEnds(*this, query);
    default: return PickSpans(*this, query);
  }
}

void CRailWay::PickNear(Vector3 point) {
  if (Distance(point, bounds_.Center()) > bounds_.Radius() + kWorldPickReach + kWorldInset) return;
  SpanFunction visitor([&](const RailSpan& step) {
    const float toA = Distance(point, step.a.pos + kWorldInset * step.a.dir);
    const float toB = Distance(point, step.b.pos - kWorldInset * step.b.dir);
    OfferStepEnd(RailWorldPick, kWorldPickReach, *this, step, {toA, toB}, false);
  });
  WalkSteps(true, visitor);
}

void CRailWay::PickWarp(const TrackQuery& query) {
  if (query.kind == PickKind::Commit) return query.UpdateFlags(warpFlags_, {});
  warpFlags_ &= ~kMarked;
  for (const int end : {0, 1}) {
    if (Connector(end).GetScene() != CurrentScene) continue;
    const Vector3 pos = Connector(end).Pos();
    if (query.kind == PickKind::Box && query.Contains(pos)) warpFlags_ |= kMarked;
    if (query.kind == PickKind::Point) WarpPick.Offer(query.DistanceTo(pos), kPickReach, {end, this});
  }
}

}  // namespace maravel
