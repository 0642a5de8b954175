// Labels that lie flat on the ground, seen from above as turned rectangles, and the pass that keeps the
// labels of neighbouring curves from lying over one another.
#pragma once

#include <vector>

#include "platform/math/vector.h"

namespace maravel {

struct GroundLabel {
  Vector2 center;  // On the ground: x and z, in metres.
  Vector2 along;   // Unit; the direction the text runs.
  Vector2 half;    // Half its width along the text and half its height across, in metres.
  Vector2 away;    // The step by which it may move, away from what it labels, if its place is taken.
};

bool GroundLabelsOverlap(const GroundLabel& a, const GroundLabel& b);

// Takes the labels in turn and keeps each where it overlaps none kept before: where it is, or moved up to
// two steps away. A label that finds no such place is dropped. Moves the kept ones' centres and returns
// whether each was kept. Quadratic, which is fine for the few curves of one chain.
std::vector<bool> PlaceGroundLabels(std::vector<GroundLabel>& labels);

}  // namespace maravel
