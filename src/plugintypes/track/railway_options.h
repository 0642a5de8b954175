// What the user has ticked and typed in the railway option window, which keeps it up to date. The previews
// and the track-laying tools read it.
#pragma once

#include "plugintypes/track/track_bundle.h"

namespace maravel {

struct RailwayOptions {
  // Which of the current plugins are built.
  bool rail = true, tie = true, girder = false, pier = true, line = true, pole = true;

  bool enableCant = true;
  bool liftRailSurface = true;

  bool multiTrack = false;
  TrackBundle typed{2, 4};  // As the fields read, in range or not.

  // The typed values brought into range, the interval to whole centimetres.
  TrackBundle Validated() const;
  TrackBundle Tracks() const { return multiTrack ? Validated() : TrackBundle{}; }
};

inline RailwayOptions CurrentRailwayOptions;

}  // namespace maravel
