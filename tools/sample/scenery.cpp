// What stands beside the line. Buildings come from tables; trees are strewn wherever there is room.
#include <algorithm>
#include <random>

#include "layout/scene/scene.h"
#include "layout/track/rail_way.h"
#include "places.h"
#include "plugin/world.h"
#include "plugintypes/model/struct_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "sample.h"

namespace maravel {
namespace {

// The values go to the plugins as switch settings, and their order must match the letters "cvsb"
// in Landscaper::Build.
enum Building { kCottage, kVilla, kShop, kBarn };
enum Tree { kOak, kCherry, kFir };
enum Grove { kCopse, kCherryRow, kFirs };

constexpr Vector3 kNorth{0, 0, 1}, kSouth{0, 0, -1}, kEast{1, 0, 0}, kWest{-1, 0, 0};
constexpr float kWaterLevel = -10;

// Houses side by side, from `first` on to the right of someone who faces their doors.
struct Street {
  // `facing` has to be a unit vector, because the step from house to house is scaled by its
  // length.
  Vector3 first, facing;
  std::string_view houses;  // c for a cottage, v for a villa, s for a shop and b for a barn.
};

constexpr Street kStreets[] = {
    {{-20, 0, -152}, kSouth, "cvsssvc"},            // Riverside: across from the station,
    {{-8, 0, -112}, kSouth, "vccvcv"},              // the lane behind,
    {{10, 0, -70}, kSouth, "cvcc"},                 //
    {{188, 0, -140}, {0.98f, 0, -0.2f}, "cvsvcc"},  // and the waterfront.
    {{20, 0, -236}, kNorth, "cvc"},                 //
    {{-60, 0, 192}, kNorth, "csvc"},                // Highfield.
    {{580, 0, 190}, kWest, "vcb"},                  // Orchard End.
    {{-260, 0, 20}, {0.6f, 0, -0.8f}, "vb"},        // Two farms.
    {{640, 0, -130}, {-0.6f, 0, -0.8f}, "cb"},
};

// An area to be strewn with single trees, or with groves.
struct Planting {
  Vector3 center;
  // Spots are drawn within this radius of the centre, but a tree or grove may reach beyond it by
  // its own radius.
  float radius;
  int count;
};

constexpr Planting kTrees[] = {{{90, 0, -130}, 125, 26},
                               {{205, 0, -250}, 40, 5},
                               {{420, 0, -170}, 70, 6},
                               {{-100, 0, 190}, 70, 6},
                               {{580, 0, 150}, 60, 5}};
constexpr Planting kGroves[] = {
    {{60, 0, -40}, 190, 10}, {{-250, 0, -60}, 260, 9}, {{-60, 0, 230}, 260, 7}, {{590, 0, -20}, 260, 11}};

// Places models and remembers the circles they occupy. Only Strew looks for room; Place and
// Reserve accept any position, so whatever has a fixed place must be reserved before the strewing
// begins.
class Landscaper {
 public:
  void Place(std::string_view plugin, const Pose& pose, Appearance appearance = {}) {
    SetAppearance(CurrentScene->AddStruct(*PluginsOf<CStructPlugin>().Find(plugin), pose), appearance);
  }

  // Trees will keep out of the radius.
  void Reserve(Vector3 center, float radius) { taken_.push_back({center, radius}); }

  void Build(const Street& street) {
    constexpr float kPlot = 21, kShopFront = 12;
    constexpr int kWallColours = 5, kRoofColours = 3;
    // For a street that faces south, (0, 0, -1), this is east, (1, 0, 0). The first street starts
    // at x = -20, so its first cottage is centred at -9.5, and its four wide and three narrow
    // plots end at x = 100.
    const Vector3 along = Cross(street.facing, kAxisY);
    Vector3 edge = street.first;
    for (const char letter : street.houses) {
      const auto building = static_cast<int>(std::string_view("cvsb").find(letter));
      const float width = building == kShop ? kShopFront : kPlot;
      const Vector3 position = edge + width / 2 * along;
      Place("House", {position, street.facing},
            {{"Building", building},
             {"Walls", Choose(kWallColours)},
             {"Roof", Choose(kRoofColours)},
             {"Garden", building == kShop || building == kBarn}});
      // Shops get the full plot's circle as well. Neighbouring circles may overlap, as nothing
      // here checks them.
      Reserve(position, kPlot / 2);
      edge += width * along;
    }
  }

  // Of the kinds, one that is named twice is twice as common.
  void Strew(const Planting& area, std::string_view plugin, float radius, std::initializer_list<int> kinds) {
    constexpr int kTriesEach = 50;
    int planted = 0;
    for (int tries = 0; tries < kTriesEach * area.count && planted < area.count; ++tries) {
      // The square root spreads the spots evenly over the disc. A quarter of its area lies within
      // half its radius, and a fraction of 0.25 gives just that half; without the root they would
      // crowd the centre.
      const float distance = area.radius * std::sqrt(Fraction());
      const Vector3 spot = area.center + distance * AnyDirection();
      if (!HasRoom(spot, radius)) continue;
      Place(plugin, {spot, AnyDirection()}, {{"Kind", kinds.begin()[Choose(std::ssize(kinds))]}});
      Reserve(spot, radius);
      ++planted;
    }
  }

 private:
  struct Circle {
    Vector3 center;
    float radius;
  };

  // The standard fixes an engine's numbers, but not a distribution's.
  int Choose(int count) { return static_cast<int>(random_() % count); }
  // Goes from 0 to 0.999 in steps of a thousandth, so it never reaches 1.
  float Fraction() { return static_cast<float>(Choose(1000)) / 1000; }
  Vector3 AnyDirection() {
    const float angle = kTwoPi * Fraction();
    return {std::cos(angle), 0, std::sin(angle)};
  }

  static bool IsLevel(Vector3 spot) {
    // The ray starts 200 above the spot and goes straight down. A spot where it meets no ground
    // counts as not level, and so do the river bed and the hills.
    const auto ground = CurrentScene->IntersectSurface(spot + 200 * kAxisY, -kAxisY);
    return ground && std::abs(ground->point.y) < 0.2f;
  }

  // Circles may touch but not overlap. A tree of radius 5 must stand at least 12 from any track,
  // and a grove of radius 20 at least 27. The ground is sampled at the four compass points of the
  // circle, and last, so that rays are cast only for spots that passed the other tests.
  bool HasRoom(Vector3 spot, float radius) const {
    constexpr float kLineside = 7;
    const auto overlaps = [&](const Circle& other) {
      return Distance(spot, other.center) < radius + other.radius;
    };
    const auto passes = [&](const CRailWay& way) { return way.DistanceTo(spot) < radius + kLineside; };
    const auto levelToward = [&](Vector3 side) { return IsLevel(spot + radius * side); };
    return std::ranges::none_of(taken_, overlaps) &&
           std::ranges::none_of(CurrentScene->Track().RailWays(), passes) &&
           std::ranges::all_of(std::array{kNorth, kSouth, kEast, kWest}, levelToward);
  }

  std::vector<Circle> taken_;
  // Starts from its default seed, so the draws repeat from run to run. All of them share this one
  // sequence: an extra house or tree changes the look and the place of everything that is drawn
  // after it.
  std::minstd_rand random_;
};

void AddLandmarks(Landscaper& land) {
  // The circle is shifted 12 to the right of the station's direction, toward the building.
  // Riverside points west, so its circle centres on z = -188, north of the track.
  for (const StationSite& site : {kRiverside, kHighfield, kOrchardEnd})
    land.Reserve(site.position + 12 * Cross(kAxisY, site.direction), 26);
  // The stops stand at x = 528 and 532, z = 210, as Orchard End points north.
  for (const float side : {-2.0f, 2.0f})
    land.Place("BufferStop", {kOrchardEnd.position + Vector3{side, 0, 50}, kOrchardEnd.direction});

  constexpr Vector3 kChurch{145, 0, -120};
  land.Place("Church", {kChurch, {0.3f, 0, -1}});
  land.Reserve(kChurch, 18);
  land.Place("Vessel", {{250, kWaterLevel, -500}, {-0.7f, 0, -0.7f}});
}

void AddCherryRows(Landscaper& land) {
  constexpr Pose kRows[] = {{{135, 0, -168}, {1, 0, 0.1f}},
                            {{-45, 0, -184}, kEast},
                            {{505, 0, 150}, kNorth},
                            {{493, 0, 145}, kNorth},
                            {{481, 0, 150}, kNorth}};
  for (const Pose& row : kRows) {
    land.Place("Grove", row, {{"Kind", kCherryRow}});
    // Three circles in a line cover the long, narrow row. A single circle around it would keep
    // trees away from far more ground on both sides.
    for (const float along : {-20.0f, 0.0f, 20.0f}) land.Reserve(row.position + along * row.direction, 10);
  }
}

}  // namespace

// Needs the finished track, which HasRoom consults. Fixed things come first and strewn ones last,
// and the single trees go before the groves, which get the room that is left.
void BuildScenery() {
  Landscaper land;
  AddLandmarks(land);
  AddCherryRows(land);
  for (const Street& street : kStreets) land.Build(street);
  // Three of the five entries are oaks, so they make up about 60 percent of the trees. Among the
  // groves below, copses come up twice as often as firs.
  for (const Planting& area : kTrees) land.Strew(area, "Tree", 5, {kOak, kOak, kOak, kCherry, kFir});
  for (const Planting& area : kGroves) land.Strew(area, "Grove", 20, {kCopse, kCopse, kFirs});
}

}  // namespace maravel
