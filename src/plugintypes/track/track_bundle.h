// Parallel tracks: as many as one girder, pier or pole serves, or as the user lays at once.
#pragma once

#include <string>

namespace maravel {

class DataReader;

struct TrackBundle {
  int trackNum = 1;
  float trackInterval = 0;  // Between neighbours.

  // TrackNum, and TrackInterval when there are several.
  static TrackBundle Read(DataReader& in);

  bool IsMultiple() const { return trackNum > 1; }
  // To the right of the centre line. Track 0 is the leftmost.
  float OffsetOf(int track) const {
    return (static_cast<float>(track) - static_cast<float>(trackNum - 1) / 2) * trackInterval;
  }
  // For a plugin's information text; empty for a single track.
  std::string Describe() const;
};

}  // namespace maravel
