/*
 * Draws the map overlay into a picture and reads pixels back to check projection, lines, label
 * placement and the two ways to switch it off. MapWith wraps the added lines and labels in
 * BeginMapOverlay and FlushMapOverlay, inside the callback drawOverlays that runs while Picture
 * draws. Expected positions follow from a 640 by 480 screen and, where a test sets no scale, half
 * a pixel for one world unit.
 */
#include "ui/map_overlay.h"

#include <gtest/gtest.h>

#include "foundation/core/scoped_value.h"
#include "foundation/core/settings.h"
#include "support/interface.h"
#include "ui/paint.h"

namespace maravel {
namespace {

constexpr Color kGreen = 0xFF00FF00, kYellow = 0xFFFFFF00, kRed = 0xFFFF0000;

// The smallest rectangle that holds every pixel of the colour.
Rect BoundsOf(const Image& image, Color color) {
  Point least{image.width, image.height}, most{-1, -1};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) != color) continue;
      least = {std::min(least.x, x), std::min(least.y, y)};
      most = {std::max(most.x, x), std::max(most.y, y)};
    }
  }
  // Without a matching pixel the size comes out negative: for a 640 by 480 image the result is
  // {640, 480, -640, -480}.
  return {least.x, least.y, most.x - least.x + 1, most.y - least.y + 1};
}

class MapOverlayTest : public testing::Test, public InterfaceRig {
 protected:
  // Looking along +x and downwards.
  MapOverlayTest() { ViewMatrix = Matrix4::LookAt({50, 50, 200}, view.focus, kAxisY); }

  Image MapWith(const std::function<void()>& add) {
    drawOverlays = [&] {
      BeginMapOverlay(view);
      add();
      FlushMapOverlay();
    };
    return Picture();
  }

  MapView view{.focus = {100, 0, 200}, .fieldOfView = 0.8f, .groundSize = {1000, 800}};
  ScopedValue<bool> shown{CurrentSettings.showMap, true};
  ScopedValue<MapOverlaySettings> settings{MapOverlayState, {}};
};

TEST_F(MapOverlayTest, NorthOrTheViewPointsUp) {
  MapOverlayState = {.pan = {7, -3}, .scale = 2};
  BeginMapOverlay(view);
  // World z runs up the screen and the height 99 has no effect: 320 + 7 + 2 * 10 = 347 and 240 - 3
  // - 2 * 20 = 197.
  EXPECT_EQ(WorldToMap({10, 99, 20}), (Vector2{347, 197}));

  MapOverlayState = {.scale = 2, .rotate = true};
  BeginMapOverlay(view);
  // With rotation the focus is in the middle. The point lies 10 ahead of it and 5 to the right, so
  // 20 pixels up and 10 to the right.
  EXPECT_LT(Length(WorldToMap({110, 0, 195}) - Vector2{330, 220}), 1e-3);
}

TEST_F(MapOverlayTest, DrawsEveryLineOverItsShadow) {
  const Image picture = MapWith([] {
    for (int i = 0; i < 1500; ++i) {
      const Vector3 start{i % 50 * 8.0f, 0, i / 50 * -8.0f};
      AddMapLine(start, kGreen, start + Vector3{4, 0, 0}, kGreen);
    }
  });
  // Four units make two pixels, and starts eight units apart leave two pixels free, so no line
  // covers another.
  EXPECT_EQ(CountPixels(picture, kGreen), 1500 * 2);
  EXPECT_EQ(picture.At(321, 241), kBlack);
  EXPECT_LE(ColorDistance(picture.At(570, 300), 0xFFA0B0C0), 1) << "the edge of the ground";
  EXPECT_NE(picture.At(370, 137), kBackdrop) << "the focus mark";
}

TEST_F(MapOverlayTest, LabelsStepAsideAndDistantOnesGetALeader) {
  const auto labelsAt = [this](std::vector<float> pixelsDown) {
    return MapWith([&] {
      for (const float& down : pixelsDown) {
        // Comparing addresses finds the last label, which needs the loop variable to be a
        // reference. The leading space keeps the letters off x 320, where the leader is drawn.
        AddMapLabel({0, 0, -2 * down}, " Harbour", &down == &pixelsDown.back() ? kYellow : kGreen);
      }
    });
  };
  const int top = BoundsOf(labelsAt({0}), kYellow).y;

  const Image two = labelsAt({0, 0});
  EXPECT_EQ(BoundsOf(two, kYellow).y, top - 12);
  EXPECT_EQ(CountPixels(two, kRed), 0);

  const Image three = labelsAt({0, 0, 0});
  SaveImage("map", three);
  EXPECT_EQ(BoundsOf(three, kYellow).y, top - 24);
  // The leader fills the gap between label and point. Two steps up put the label's bottom at 240 -
  // 24 + 12 = 228, so rows 228 to 239 are red; after one step there is no gap.
  EXPECT_EQ(CountPixels(three, kRed), 12);
  EXPECT_EQ(three.At(320, 234), kRed);

  const Image below = labelsAt({0, 5});
  EXPECT_EQ(BoundsOf(below, kYellow).y, top + 12);
  EXPECT_EQ(BoundsOf(below, kRed), (Rect{320, 245, 1, 7}));
}

// The rule as it reads: after every step the walk starts again from the first label.
std::vector<Rect> PlacedByTheRule(const std::vector<std::pair<Point, int>>& labels) {
  std::vector<Rect> placed;
  for (const auto& [home, width] : labels) {
    Rect area{home.x, home.y, width, 12};
    for (auto other = placed.begin(); other != placed.end();) {
      const bool overlaps = other->x < area.Right() && area.x < other->Right() && other->y < area.Bottom() &&
                            area.y < other->Bottom();
      if (!overlaps) {
        ++other;
        continue;
      }
      // The first step picks the direction and later steps keep it: down if the obstacle starts
      // above home, otherwise up. Each step therefore moves further from home, and the walk must
      // end.
      const bool down = home.y < area.y || (home.y == area.y && other->y < home.y);
      area.y = down ? other->y + 12 : other->y - 12;
      other = placed.begin();
    }
    placed.push_back(area);
  }
  return placed;
}

TEST_F(MapOverlayTest, ManyLabelsAtOnePlaceTakeTheRulesPlaces) {
  const std::vector<std::string> names = {"A", "Harbour", "Mill", "North End", "Quay 2"};
  std::vector<std::pair<Vector3, std::string>> labels;
  for (int i = 0; i < 300; ++i) {
    const int spread = i % 3 == 0 ? 0 : 40;  // A third of them on one point.
    labels.push_back(
        {{static_cast<float>(i * 7 % (spread + 1)), 0, static_cast<float>(-(i * 13 % (spread + 1)))},
         names[i % names.size()]});
  }
  const Image mapped = MapWith([&] {
    for (const auto& [point, text] : labels) AddMapLabel(point, text, kYellow);
  });

  drawOverlays = [&] {
    BeginMapOverlay(view);
    std::vector<std::pair<Point, int>> homes;
    for (const auto& [point, text] : labels) {
      const Vector2 at = WorldToMap(point);
      homes.push_back({{RoundToInt(at.x), RoundToInt(at.y)}, TextWidth(text, kBlack)});
    }
    const std::vector<Rect> placed = PlacedByTheRule(homes);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      PaintText(labels[i].second, {placed[i].x, placed[i].y}, kYellow, {.shadow = kBlack});
    }
  };
  const Image expected = Picture();
  // Two empty pictures would match, so enough yellow has to be there first.
  ASSERT_GT(CountPixels(expected, kYellow), 1000);
  for (int y = 0; y < mapped.height; ++y) {
    for (int x = 0; x < mapped.width; ++x) {
      // Only yellow is compared, since the expected picture has the labels but neither ground nor
      // leaders.
      ASSERT_EQ(mapped.At(x, y) == kYellow, expected.At(x, y) == kYellow) << x << ", " << y;
    }
  }
}

TEST_F(MapOverlayTest, SwitchedOffOrHiddenItDrawsNothing) {
  const auto add = [] { AddMapLabel({}, "Harbour", kGreen); };
  MapWith(add);
  for (const bool hidden : {false, true}) {
    // The first round has the map off and not hidden, the second on but hidden, so each condition
    // is tested alone.
    CurrentSettings.showMap = view.hidden = hidden;
    EXPECT_EQ(CountPixels(MapWith(add), kBackdrop), 640 * 480);
  }
}

}  // namespace
}  // namespace maravel
