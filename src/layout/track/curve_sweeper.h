// Gives a new rail way its frames: the curve between its ends, cut until every span is a short straight, and
// leaning by the cant. Where a straight meets a canted curve, the cant runs off on the straight.
#pragma once

#include <vector>

#include "layout/track/splitter.h"
#include "layout/track/track_curve.h"

namespace maravel {

class CRailPlugin;

struct CantedFrame {
  CSplitter frame;
  float cant = 0;
};

// From the start's frame to the end's. Without a rail plugin, curves have no cant of their own.
std::vector<CSplitter> SweepCurve(const CantedFrame& start, const CantedFrame& end, const CRailPlugin* rail);

// The cant that a curve asks for: positive when it turns right, and 0 unless it is a single arc.
float CurveCant(const CTrackCurve& curve, Vector3 startDir, const CRailPlugin* rail);

}  // namespace maravel
