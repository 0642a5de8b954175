// What a station plugin needs of the layout: to lay its platforms' track, and to sketch that track for a
// preview. The plugin decides what is laid where; the layout's track cursor gives it its curves.
#pragma once

#include <functional>

#include "foundation/draw/batch.h"
#include "plugintypes/model/station_platform.h"

namespace maravel {

// A platform of a station that stands somewhere.
struct PlatformRoute {
  const CStationPlatform& platform;
  std::vector<Vector3> points;  // In the world; but in the parent object's axes if the platform has one.
  TrackParts parts;
};

// Builds for one new station.
class PlatformBuilder {
 public:
  // Makes a chain of the route's points, and forgets the pieces and wire ends of earlier tracks.
  virtual void BeginPlatform(const PlatformRoute& route) = 0;

  // Lays one track with its piers, poles and wire, as one more platform of the station. The parts' phases
  // and span counters have been reset. A `track` equal to the number of tracks is their centre line, for
  // the parts that serve them all; it comes last, if at all, and is no platform.
  virtual void LayTrack(const PlatformRoute& route, int track) = 0;

  // After the last platform: the scene's swept models must be rebuilt.
  virtual void Finish() = 0;

 protected:
  ~PlatformBuilder() = default;
};

// Adds the guide lines of all the route's tracks to a batch.
using PlatformGuide = std::function<void(const PlatformRoute& route, CLineBatch& lines)>;

}  // namespace maravel
