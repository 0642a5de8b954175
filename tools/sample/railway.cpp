// The track and the stations. Trains keep to the right.
#include "layout/track/rail_way.h"
#include "places.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "sample.h"
#include "support/train_rig.h"

namespace maravel {
namespace {

using Nodes = LayoutBuilder::Nodes;

constexpr int kInner = 0, kOuter = 1;  // The ring is laid anticlockwise, so its left track is the inner one.
constexpr float kWestBank = 205, kEastBank = 405;
constexpr int kViaductSpeed = 45;  // km/h

enum class Wired : bool { No, Yes };

CStation& AddStation(LayoutBuilder& builder, const StationSite& site, Wired wired) {
  const TrackPlugins parts = LayoutBuilder::Electrified().plugins;
  CurrentRailPlugin = parts.rail;
  CurrentTiePlugin = parts.tie;
  CurrentLinePlugin = wired == Wired::Yes ? parts.line : nullptr;
  CStation& station =
      builder.Scene().AddStation(*PluginsOf<CStationPlugin>().Find("QP02"), {site.position, site.direction});
  station.Timetable().name = site.name;
  return station;
}

// A station's first platform runs in the station's direction, and its second against it.
CTrackNode Entrance(CStation& station, int platform) {
  return station.Platforms()[platform].RailWays().front()->EndNode(0);
}
CTrackNode Exit(CStation& station, int platform) {
  return station.Platforms()[platform].RailWays().back()->EndNode(1);
}

// Lays one stretch after another, each from where the last has ended.
class Route {
 public:
  Route(LayoutBuilder& builder, Nodes start) : builder_(builder), head_(std::move(start)) {}

  LaidTracks Extend(const TrackOptions& options, const LayoutBuilder::Points& points, const Nodes& end = {}) {
    builder_.options = options;
    const LaidTracks laid = builder_.Lay(head_, points, end);
    for (std::size_t track = 0; track < head_.size(); ++track)
      head_[track] = laid.at(track).back()->EndNode(1);
    return laid;
  }

 private:
  LayoutBuilder& builder_;
  Nodes head_;
};

// The steam train turns back at the platform which the inner track's trains use. One block covers that
// platform, the points, and both approaches as far as a waiting train would foul the other.
void AddToJunctionBlock(const TrainRig::Ways& ways) { TrainRig::SetRailBlock(ways, "Riverside junction"); }

void LayRing(LayoutBuilder& builder, CStation& riverside, CStation& highfield) {
  const TrackOptions land = LayoutBuilder::Electrified(2), viaduct = LayoutBuilder::Viaduct(2);

  Route east(builder, {Entrance(riverside, 0), Exit(riverside, 1)});
  AddToJunctionBlock(riverside.Platforms()[0].RailWays());
  AddToJunctionBlock(east.Extend(land, {{kWestBank, 0, -200}})[kInner]);
  const LaidTracks crossing = east.Extend(viaduct, {{305, 0, -200}, {kEastBank, 0, -235}});
  for (const int track : {kInner, kOuter}) TrainRig::SetSpeedLimit(crossing[track], kViaductSpeed);
  east.Extend(land, {{585, 0, -298}, {765, 0, -160}, {765, 0, 240}, {kEastBank, 0, 240}});
  east.Extend(viaduct, {{kWestBank, 0, 240}});
  east.Extend(land, {}, {Exit(highfield, 0), Entrance(highfield, 1)});

  Route west(builder, {Entrance(highfield, 0), Exit(highfield, 1)});
  west.Extend(land, {{-400, 0, 240}, {-400, 0, -200}}, {Exit(riverside, 0), Entrance(riverside, 1)});
}

void LayBranch(LayoutBuilder& builder, CStation& terminus) {
  const TrackOptions land = LayoutBuilder::PlainTrack();
  TrackOptions viaduct = LayoutBuilder::Viaduct();
  viaduct.plugins.line = nullptr;
  viaduct.plugins.pole = nullptr;
  const auto guard = [](const LaidTracks& laid) { TrainRig::SetRailBlock(laid[0], "Orchard End branch"); };

  Route branch(builder, {TrainRig::NodeAt(kJunction, {1, 0})});
  AddToJunctionBlock(branch.Extend(land, {{165, 0, kJunction.y}, {kWestBank, 0, -178}})[0]);
  guard(branch.Extend(viaduct, {{kEastBank, 0, -78}}));
  const LaidTracks approach =
      branch.Extend(land, {{kTerminusThroat.x, 0, -14.5f}, {kTerminusThroat.x, 0, kTerminusThroat.y}});
  guard(approach);

  const CTrackNode throat = approach[0].back()->EndNode(1);
  builder.Lay({throat}, {}, {Entrance(terminus, 0)});
  builder.Lay({throat}, {}, {Exit(terminus, 1)});
}

}  // namespace

void BuildRailway(LayoutBuilder& builder) {
  CStation& riverside = AddStation(builder, kRiverside, Wired::Yes);
  CStation& highfield = AddStation(builder, kHighfield, Wired::Yes);
  CStation& orchardEnd = AddStation(builder, kOrchardEnd, Wired::No);
  LayRing(builder, riverside, highfield);
  LayBranch(builder, orchardEnd);
}

}  // namespace maravel
