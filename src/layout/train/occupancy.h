// What the track, the stations and the layout ask of the trains on it, and how trains are kept in step with
// track that is cut, deleted or loaded.
#pragma once

#include "layout/track/track_observer.h"

namespace maravel {

// CPlatform's bits: which way trains on or before it are heading, and whether one has its doors open.
unsigned GetOccupancy(const CRailWay& way);

// For track that is taken away: the trains that have an end on it, or whose cars hold it, are taken off
// the track; a train whose look-ahead merely reaches it lets go of that and looks again in its next step.
void StopGroups(CRailWay& way);
void StopUser(CRailConnector& connector);

// After CurrentLayout's links have been resolved: a file names a connector's holder and a group's
// connectors apart, and only what both sides agree on stands.
void ReconcileHolds();

// While one lives, the trains of CurrentLayout follow the edits of the track.
class TrainTrackObserver final : public TrackObserver {
  void OnRailWaySplit(CRailWay& first, CRailWay& second) override;
  void OnRailWayDeleted(const CRailWay& way) override;
};

}  // namespace maravel
