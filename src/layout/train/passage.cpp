/*
 * Holds the geometry and the rules of passage that walks over the track share. A ScanPosition
 * measures from the end behind the walk, while a CRailLocation measures from the end it faces, and
 * the conversions here bridge the two. Entry depends on connector users and on the rail block
 * table. The platform and meeting tests step from one rail way to the next through connector
 * slots, and those that look back or across follow the trail left in the connectors.
 */
#include "layout/train/passage.h"

#include <algorithm>
#include <cmath>

#include "layout/track/rail_connector.h"
#include "layout/track/rail_way.h"
#include "layout/train/rail_blocks.h"
#include "layout/train/train_group.h"

namespace maravel {
namespace {

// Whether the place lies on the train's side of one of its locations.
bool IsBehind(const ScanPosition& place, const CRailLocation& location) {
  // A location that faces the walk's way has its train at lower coordinates, and one that faces
  // against it has its train at higher ones. A place exactly at the location is not behind it.
  const float coordinate = place.CoordinateOf(location);
  return location.end == place.heading ? place.distance < coordinate : place.distance > coordinate;
}

// A train that is longer than the rail way may cover it and have no end on it.
bool IsCoveredByTrain(const CRailWay& way) {
  const CTrainGroup* const group = way.Connector(0).user;
  if (!group || group->GroupEnd(0).railWay == &way || group->GroupEnd(1).railWay == &way) return false;
  const auto passesHere = [&](int end) {
    const CRailLink& link = way.Link(end);
    // Holding both connectors is not enough, since the train may cross them on another track. The
    // trail must name this rail way's track at both ends.
    return std::ranges::count(group->PointList(), link.connector) > 0 &&
           link.connector->trailPoint[link.side] == link.track;
  };
  return passesHere(0) && passesHere(1);
}

// Where the placement walk goes on from that end: the track that the connector's trail names on its far side,
// or the only one there.
const CRailEndRef& WayBeyond(const CRailWay& way, int end) {
  const CRailLink& link = way.Link(end);
  const int farSide = 1 - link.side;
  const CRailEndRef& trailed = link.connector->Slot(farSide, link.connector->trailPoint[farSide]);
  // An empty slot on the trail means that the other track is taken. The result may still have a
  // null railWay where the track ends, so callers must allow for that.
  return trailed.railWay ? trailed : link.connector->Slot(farSide, 1 - link.connector->trailPoint[farSide]);
}

}  // namespace

// On a rail way of 100 m, a location 30 m from end 1 becomes heading 1 at distance 70. Inward
// gives heading 0 at distance 30, which is the same spot.
ScanPosition ScanPosition::Outward(const CRailLocation& location) {
  return {location.railWay, location.end, location.railWay->GetLength() - location.distance};
}

ScanPosition ScanPosition::Inward(const CRailLocation& location) {
  return {location.railWay, 1 - location.end, location.distance};
}

// Only the place is written; the location's group and mode stay as they are.
void ScanPosition::StoreIn(CRailLocation& location) const {
  location.railWay = railWay;
  location.end = heading;
  location.distance = railWay->GetLength() - distance;
}

float ScanPosition::CoordinateOf(const CRailLocation& location) const {
  return location.end == heading ? railWay->GetLength() - location.distance : location.distance;
}

bool IsEnterableBy(const CRailWay& way, const CTrainGroup& group) {
  return way.RailBlock().empty() || MayEnterRailBlock(way.RailBlock(), group);
}

bool IsEnterableBy(const CRailConnector& connector, const CTrainGroup& group) {
  for (const int side : {0, 1}) {
    for (const CRailEndRef& slot : connector.Slots(side)) {
      // Both sides and both branches count, even a branch that the train will not take.
      if (slot.railWay && !IsEnterableBy(*slot.railWay, group)) return false;
    }
  }
  return true;
}

bool CanPass(const CRailConnector& connector, const CTrainGroup& group) {
  // Since the group's own hold bars it too, a group has to let go of a connector before it can
  // scan across it again.
  return !connector.user && IsEnterableBy(connector, group);
}

bool IsStartBlocked(ScanPosition place) {
  const CRailWay& way = *place.railWay;
  const auto isInside = [&](const CTrainGroup* group) {
    return std::ranges::all_of(way.groupEnds, [&](const CRailLocation* location) {
      return location->group != group || IsBehind(place, *location);
    });
  };
  const auto blocks = [&](const CRailLocation* location) {
    return IsBehind(place, *location) &&
           (location->group == way.Connector(location->end).user || isInside(location->group));
  };
  return std::ranges::any_of(way.groupEnds, blocks) || IsCoveredByTrain(way);
}

bool EndsMeet(const CRailLocation& one, const CRailLocation& other) {
  if (!one.railWay || !other.railWay) return false;
  if (one.railWay == other.railWay) {
    // Each distance runs from the end faced, so at one place they add up to the length: 40 and 60
    // on 100 m leave a gap of 0.
    const float gap = one.railWay->GetLength() - one.distance - other.distance;
    return one.end != other.end && std::abs(gap) <= kTrackTolerance;
  }
  const auto leadsTo = [](const CRailLocation& from, const CRailLocation& to) {
    const CRailEndRef& beyond = WayBeyond(*from.railWay, from.end);
    return std::abs(from.distance) <= kTrackTolerance && beyond.railWay == to.railWay && beyond.end == to.end;
  };
  // Asked both ways, because a point may lead from its single track to one branch while the other
  // branch also leads back to the single track.
  return leadsTo(one, other) && leadsTo(other, one);
}

float PlatformBehind(const CRailWay& first, int heading) {
  float length = 0;
  const CRailWay* way = &first;
  int end = 1 - heading;
  for (int passed = 0; passed < kMostConnectors; ++passed) {
    const CRailEndRef& next = WayBeyond(*way, end);
    // Coming back to the first rail way ends the walk, so a platform on a ring is not counted
    // twice. The first rail way's own length is never included.
    if (!next.railWay || next.railWay == &first || next.railWay->platform != first.platform ||
        next.railWay->IsWarp()) {
      break;
    }
    way = next.railWay;
    end = 1 - next.end;
    length += way->GetLength();
  }
  return length;
}

bool LeavesPlatform(const CRailWay& first, int end, const CPlatform* platform) {
  const CRailWay* way = &first;
  for (int passed = 0; passed < kMostConnectors && way->platform == platform && !way->IsWarp(); ++passed) {
    const auto& [track0, track1] = way->FarSlots(end);
    // Two tracks on the far side mean a point, which counts as a way out whatever lies beyond it.
    if (track0.railWay && track1.railWay) return true;
    const CRailEndRef& next = track0.railWay ? track0 : track1;
    if (!next.railWay) return false;
    way = next.railWay;
    end = 1 - next.end;
  }
  // Reached when the walk runs off the platform, meets a warp or uses up its connector limit.
  return true;
}

}  // namespace maravel
