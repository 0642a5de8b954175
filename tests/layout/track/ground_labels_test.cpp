// Keeping the radius labels of neighbouring curves apart.
#include "layout/track/ground_labels.h"

#include <gtest/gtest.h>

namespace maravel {
namespace {

GroundLabel Label(Vector2 center, Vector2 along, Vector2 away = {0, 1}) {
  return {.center = center, .along = Normalize(along), .half = {10, 2}, .away = away};
}

TEST(GroundLabels, TellTurnedRectanglesThatOverlapFromThoseThatOnlyTouchOrMiss) {
  const GroundLabel flat = Label({0, 0}, {1, 0});
  EXPECT_TRUE(GroundLabelsOverlap(flat, Label({15, 0}, {1, 0})));
  EXPECT_FALSE(GroundLabelsOverlap(flat, Label({0, 4}, {1, 0})));  // Side by side, as on parallel tracks.
  EXPECT_FALSE(GroundLabelsOverlap(flat, Label({21, 0}, {1, 0})));
  // Turned a right angle: the bounding boxes overlap, the labels do not, and then they do.
  EXPECT_FALSE(GroundLabelsOverlap(Label({0, 0}, {1, 1}), Label({9, -9}, {1, 1})));
  EXPECT_TRUE(GroundLabelsOverlap(Label({0, 0}, {1, 0}), Label({8, 6}, {0, 1})));
  EXPECT_FALSE(GroundLabelsOverlap(Label({0, 0}, {1, 0}), Label({13, 6}, {0, 1})));
}

TEST(GroundLabels, MoveALabelAwayFromOneBeforeItOrDropIt) {
  // The labels of two curves meeting in a hairpin, one over the other, and a third clear of both.
  std::vector<GroundLabel> labels{Label({0, 0}, {1, 0}), Label({5, 1}, {1, 0.2f}, {0, 3}),
                                  Label({100, 0}, {1, 0})};
  EXPECT_EQ(PlaceGroundLabels(labels), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(GroundLabelsOverlap(labels[0], labels[1]));
  EXPECT_GT(labels[1].center.y, 1);
  EXPECT_EQ(labels[2].center, (Vector2{100, 0}));

  // Where two steps away do not clear it, it goes, and leaves no gap for a later one.
  labels = {Label({0, 0}, {1, 0}), Label({2, 0}, {1, 0}, {0, 0.5f}), Label({4, 0}, {1, 0}, {0, 0.5f})};
  EXPECT_EQ(PlaceGroundLabels(labels), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(labels[1].center, (Vector2{2, 0}));
}

}  // namespace
}  // namespace maravel
