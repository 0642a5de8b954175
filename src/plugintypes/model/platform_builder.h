// What a station plugin needs of the layout: to lay its platforms' track, and to sketch that track for a
// preview. The plugin decides what is laid where; the layout's track cursor gives it its curves.
#pragma once

#include <functional>

#include "plugintypes/model/station_platform.h"

namespace maravel {

// A platform of a station that stands somewhere.
struct PlatformRoute {
  const CStationPlatform& platform;
  std::vector<Vector3> points;  // In the world; but in the parent object's axes if the platform has one.
  TrackPlugins parts;
};

// Builds for one new station.
class PlatformBuilder {
 public:
  // Lays the route's tracks with their piers, poles and wire. Each is one more platform of the station.
  virtual void LayPlatform(const PlatformRoute& route) = 0;

 protected:
  ~PlatformBuilder() = default;
};

// Draws the guide lines of all the route's tracks.
using PlatformGuide = std::function<void(const PlatformRoute& route)>;

}  // namespace maravel
