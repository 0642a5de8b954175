// How trains get over the track. The look-ahead runs before a train and sets the points; the placement walk
// runs back from its leading end and lays its axles. Neither passes a connector that anybody holds, or one
// that touches another train's rail block.
#pragma once

#include <optional>
#include <span>

#include "layout/train/axle_point.h"

namespace maravel {

class CPlatform;
class CRailConnector;
class CTrainGroup;
struct CRailLocation;

// Places on the track that are closer than this, in metres, are one.
inline constexpr float kTrackTolerance = 0.001f;
// A walk that holds nothing could go round a ring for ever. It gives up after so many connectors.
inline constexpr int kMostConnectors = 1 << 16;

// A place on a walk. As a location it faces the same way, but is measured from the end ahead.
struct ScanPosition {
  CRailWay* railWay = nullptr;
  int heading = 0;     // The end that the walk goes toward.
  float distance = 0;  // From the other end.

  // At an end of a train, facing away from it or into it.
  static ScanPosition Outward(const CRailLocation& location);
  static ScanPosition Inward(const CRailLocation& location);
  void StoreIn(CRailLocation& location) const;

  // Where a location on the same rail way lies, on the scale of `distance`.
  float CoordinateOf(const CRailLocation& location) const;
};

bool IsEnterableBy(const CRailWay& way, const CTrainGroup& group);
bool IsEnterableBy(const CRailConnector& connector, const CTrainGroup& group);
// Nobody holds it, not even the group itself, and it is enterable.
bool CanPass(const CRailConnector& connector, const CTrainGroup& group);

enum class Obstacle { None, TrackEnd, Blocked };

struct ScanResult {
  Obstacle obstacle = Obstacle::None;
  ScanPosition position{};
  float distance = 0;                      // As far as the way was free.
  const CRailLocation* blocker = nullptr;  // When the obstacle is another train.
};

enum class Scan {
  Move,     // Follows the points as they lie, or as they are set by hand, and takes nothing.
  Reserve,  // Holds connectors and blocks, chooses branches, and tells the group of limits and platforms.
};

ScanResult ScanAhead(ScanPosition start, float distance, CTrainGroup& group, Scan scan);

enum class Laying {
  New,      // The train must fit on the track, clear of all others.
  Running,  // It may hang over the end of the track.
};

// Lays the axles from the train's leading end, where `start` faces into the train, and has the group hold
// what lies under it. Gives the trailing end, facing away from the train; nothing when the way is barred.
std::optional<ScanPosition> MoveAlong(ScanPosition start, std::span<const CTrackPointEntry> axles,
                                      bool reverse, CTrainGroup& group, Laying laying);

// Whether another train stands at that place.
bool IsStartBlocked(ScanPosition place);

// Whether two ends of trains meet face to face: at one place, on one rail way or on two that the placement
// walk would lead from one to the other. Only there can the two be laid as one without a car moving.
bool EndsMeet(const CRailLocation& one, const CRailLocation& other);

// How much of its platform lies behind a rail way that is run along toward `heading`: the length of the
// platform's rail ways before it, along the way that trains have come.
float PlatformBehind(const CRailWay& way, int heading);

// False when the platform's track ends in a buffer that way, with no point before it.
bool LeavesPlatform(const CRailWay& way, int end, const CPlatform* platform);

}  // namespace maravel
