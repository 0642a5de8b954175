// Track is defined only by its ends. This finds the curve that joins two of them, and where to cut it in two;
// callers go on with the halves until they are simple enough.
#pragma once

#include <array>

#include "platform/math/vector.h"

namespace maravel {

// A position, and the unit direction of travel through it.
struct CurvePoint {
  Vector3 pos, dir;
};

struct CTrackCurve {
  // Halving a sound curve ends long before this; ends that allow no curve are then joined straight.
  static constexpr int kMaxDepth = 12;

  // `depth` is how many cuts have led to this piece.
  static CTrackCurve Fit(const CurvePoint& start, const CurvePoint& end, int depth = 0);

  bool IsArc() const { return radius >= 0; }

  bool shortStraight = false;  // At most 100 m: it needs no cutting.
  bool compound = false;       // An S-bend, or an arc with a straight run: the halves are different curves.
  float radius = -1;           // Negative unless it is a single arc.
  float chordLength = 0;
  CurvePoint middle;
};

}  // namespace maravel
