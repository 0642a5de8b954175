// Turns a chain of points into connectors, rail ways, piers, poles and wire.
#pragma once

#include <vector>

#include "layout/track/track_chain.h"

namespace maravel {

class TrackNetwork;

// The new rail ways of each track, from the chain's head on. When a girder, pier or pole serves several
// tracks, one more list follows with the dummies along the centre line. A chain that ends at its head gives
// empty lists.
using LaidTracks = std::vector<std::vector<CRailWay*>>;

// The chain is copied, since splitting track may make its owner drop it.
LaidTracks LayChain(TrackNetwork& network, TrackChain chain, const TrackOptions& options);

// The same for a station, whose shared piers and poles begin at their plugins' offsets.
LaidTracks LayPlatformTracks(TrackNetwork& network, const TrackChain& chain, const TrackOptions& options);

// For the editor: an undo snapshot, LayChain in the current scene, and its models rebuilt.
void BuildChain(TrackChain chain, const TrackOptions& options);

}  // namespace maravel
