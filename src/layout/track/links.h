// The small records by which the objects of the track name each other.
//
// A connector's direction points from its side 0 to its side 1, and each side has two slots, its tracks. A
// rail way runs from its end 0 to its end 1. Sides, tracks and ends are 0 or 1; `1 - n` is the other one.
#pragma once

#include <cstddef>

#include "layout/track/splitter.h"
#include "platform/math/color.h"

namespace maravel {

class CPier;
class CPole;
class CRailConnector;
class CRailWay;

// One end of a rail way.
struct CRailLink {
  int side = 0, track = 0;
  float cant = 0;  // Of the rail way at this end. It counts only while the track is being laid.
  CRailConnector* connector = nullptr;

  int LinkCount() const;
};

// One slot of a connector; empty without a rail way.
struct CRailEndRef {
  int end = 0;
  CRailWay* railWay = nullptr;

  bool operator==(const CRailEndRef&) const = default;
  CRailConnector& Connector() const;

  // Takes the view to the rail way's other end, in whichever scene that lies.
  void JumpTo() const;
};

struct CPierLink {
  float pos = 0;
  CPier* pier = nullptr;
};

struct CRailPoleLink {
  float pos = 0;
  int arm = 0;
  bool shared = false;  // The pole belongs to the centre line of parallel tracks, and outlives this one.
  CPole* pole = nullptr;
};

// One end of a wire span.
struct CPoleLink {
  bool forward = false;  // The wire leaves the pole along the pole's direction.
  int arm = 0;
  CPole* pole = nullptr;

  bool IsSameArm(const CPoleLink& other) const { return pole == other.pole && arm == other.arm; }
  Vector3 ArmPos() const;
  void DrawMarker(Color color) const;
};

// A place on existing track where new track can join it, or a train be put.
struct CTrackNode {
  int end = 0;         // The end of the rail way that `frame` faces.
  float distance = 0;  // From that end. Only a pick on the screen measures it.
  CSplitter frame{};   // Its direction is that in which new track leaves.
  CRailWay* railWay = nullptr;
  std::size_t span = 0;  // The index of the frame that ends the span.

  bool IsAttached() const { return railWay != nullptr; }
  void Clear() { railWay = nullptr; }
};

}  // namespace maravel
