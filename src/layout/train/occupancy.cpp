/*
 * Tells which way trains run on a rail way, and keeps trains and track in step when track is cut,
 * deleted or loaded. It reads two records: the locations in a rail way's groupEnds, and the user
 * of a connector. A train longer than the rail way may show only in the second, so both are
 * consulted. After a load, the connectors' users and the groups' lists are cut down to what they
 * agree on.
 */
#include "layout/train/occupancy.h"

#include <algorithm>
#include <utility>

#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/train/train_group.h"

namespace maravel {
namespace {

// The end of its rail way toward which the train at a location runs.
int DirectionOf(const CRailLocation& location) {
  using Mode = CRailLocation::Mode;
  // Locations face away from their train, so the rear one points against the run and is flipped: a
  // rear location with end 0 gives 1. A Seeker matches neither mode and keeps its end.
  const Mode trailing = location.group->IsReversed() ? Mode::GroupEnd0 : Mode::GroupEnd1;
  return location.mode == trailing ? 1 - location.end : location.end;
}

unsigned OccupancyBy(const CTrainGroup& group, bool towardEnd1) {
  return (towardEnd1 ? CPlatform::kApproach2 : CPlatform::kApproach1) |
         (group.State() == TrainState::DoorsOpen ? CPlatform::kDoorsOpen : 0);
}

bool Touches(const CTrainGroup& group, const CRailWay& way) {
  return group.GroupEnd(0).railWay == &way || group.GroupEnd(1).railWay == &way ||
         way.Connector(0).user == &group || way.Connector(1).user == &group;
}

}  // namespace

unsigned GetOccupancy(const CRailWay& way) {
  unsigned bits = 0;
  // One group at both connectors may span the rail way with no location on it. Two free connectors
  // are equal too, hence the null test. A connector's side is the one that the run goes on to, so
  // if this rail way lies there, the run entered at end 0 and heads for end 1.
  const CRailConnector& first = way.Connector(0);
  if (first.user && first.user == way.Connector(1).user) {
    bits |= OccupancyBy(*first.user, first.side == way.Link(0).side);
  }
  for (const CRailLocation* const location : way.groupEnds) {
    bits |= OccupancyBy(*location->group, DirectionOf(*location) == 1);
  }
  return bits;
}

void StopGroups(CRailWay& way) {
  // The list is moved out first, so the loop does not depend on what the calls do to groupEnds.
  for (const CRailLocation* const location : std::exchange(way.groupEnds, {})) {
    if (location->mode == CRailLocation::Mode::Seeker) {
      location->group->ReleaseLookAhead();
    } else {
      location->group->Stop();
    }
  }
}

void StopUser(CRailConnector& connector) {
  CTrainGroup* const user = connector.user;
  if (!user) return;
  if (std::ranges::find(user->PointList(), &connector) != user->PointList().end()) {
    user->Stop();
  } else {
    user->ReleaseLookAhead();
  }
}

void ReconcileHolds() {
  std::vector<std::pair<CRailConnector*, CTrainGroup*>> agreed;
  for (const auto& group : CurrentLayout->TrainGroups()) {
    for (std::vector<CRailConnector*>* const list : {&group->pointList_, &group->seekList_}) {
      // Taking the holder away for the moment also drops a second mention.
      std::erase_if(*list, [&](CRailConnector* connector) {
        // Once a connector is accepted its user is null, so a repeat fails this test. pointList_
        // goes first and wins over seekList_.
        if (connector->user != group.get()) return true;
        agreed.emplace_back(connector, std::exchange(connector->user, nullptr));
        return false;
      });
    }
  }
  // Users that no group confirmed are wiped here, before the agreed ones are put back.
  for (const auto& scene : CurrentLayout->Scenes()) {
    for (CRailConnector& connector : scene->Track().Connectors()) connector.user = nullptr;
  }
  for (const auto& [connector, group] : agreed) connector->user = group;
}

void TrainTrackObserver::OnRailWaySplit(CRailWay& first, CRailWay& second) {
  for (const auto& group : CurrentLayout->TrainGroups()) {
    if (Touches(*group, first) || Touches(*group, second)) group->Relay();
  }
}

void TrainTrackObserver::OnRailWayDeleted(const CRailWay& way) {
  if (!CurrentLayout) return;  // It is being destroyed.
  for (const auto& group : CurrentLayout->TrainGroups()) group->ForgetRailWay(way);
}

}  // namespace maravel
