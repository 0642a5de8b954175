// Keeping labels on the ground apart: a separating axis test of two turned rectangles.
#include "layout/track/ground_labels.h"

#include <cmath>

namespace maravel {
namespace {

constexpr int kStepsAway = 2;
constexpr float kTouching = 0.98f;  // Of the two reaches: rounding leaves touching labels this close.

Vector2 Across(Vector2 along) { return {-along.y, along.x}; }

// How far the rectangle reaches from its centre along a unit axis.
float Reach(const GroundLabel& label, Vector2 axis) {
  return label.half.x * std::abs(Dot(label.along, axis)) +
         label.half.y * std::abs(Dot(Across(label.along), axis));
}

}  // namespace

bool GroundLabelsOverlap(const GroundLabel& a, const GroundLabel& b) {
  const Vector2 between = b.center - a.center;
  for (const Vector2 axis : {a.along, Across(a.along), b.along, Across(b.along)}) {
    // Labels that only touch, like the radii of parallel tracks written side by side, do not overlap.
    if (std::abs(Dot(between, axis)) >= kTouching * (Reach(a, axis) + Reach(b, axis))) return false;
  }
  return true;
}

std::vector<bool> PlaceGroundLabels(std::vector<GroundLabel>& labels) {
  std::vector<bool> kept(labels.size(), false);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Vector2 start = labels[i].center;
    for (int step = 0; step <= kStepsAway && !kept[i]; ++step) {
      labels[i].center = start + static_cast<float>(step) * labels[i].away;
      kept[i] = true;
      for (std::size_t j = 0; j < i && kept[i]; ++j)
        kept[i] = !kept[j] || !GroundLabelsOverlap(labels[i], labels[j]);
    }
    if (!kept[i]) labels[i].center = start;
  }
  return kept;
}

}  // namespace maravel
