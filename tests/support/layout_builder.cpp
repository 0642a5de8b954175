/*
 * Builds layouts from the stock plugins without a user. The plugin lists are filled first, since
 * the layout and the track options point into them. Lay turns points and existing track ends into
 * one chain for the track-laying tool, and the other track methods supply its nodes or options.
 * Building goes into CurrentScene, so activating another scene's camera redirects later calls.
 */
#include "support/layout_builder.h"

#include "foundation/core/command_line.h"
#include "layout/track/link_check.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/environment/env_plugin.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "plugintypes/track/rail_plugin.h"
#include "support/files.h"

namespace maravel {
namespace {

constexpr float kTrackInterval = 4;

template <class Plugin>
Plugin* Stock(std::string_view name = Plugin::kType.defaultName) {
  return PluginsOf<Plugin>().Find(name);
}

// Makes a single chain point for all the parallel tracks, at the first node's position, with one
// end for each node. `nodes` must not be empty. A node that is not on track, or that the chain
// refuses, gives false, and the caller then drops the whole chain.
bool AddAttachedPoint(TrackChain& chain, const LayoutBuilder::Nodes& nodes, int trackNum) {
  chain.Add(nodes.front().frame.pos);
  for (const CTrackNode& node : nodes) {
    chain.Current().ends.emplace_back();
    if (!node.IsAttached() || !chain.AttachTrackEnd(node, trackNum)) return false;
  }
  return true;
}

}  // namespace

StockPlugins::StockPlugins() {
  // The plugins are looked for under ProgramDirectory, which points at data/ just while the lists
  // load.
  const ScopedValue stock(ProgramDirectory, DataDirectory());
  for (const PluginKind kind : kPluginKinds) PluginsOf(kind).LoadAll();
  // The defaults are found in the lists, so this has to follow the loading.
  DefaultSurfacePlugin = Stock<CSurfacePlugin>();
  DefaultEnvPlugin = Stock<CEnvPlugin>();
}

StockPlugins::~StockPlugins() { FreePluginLists(); }

// plugins_ is declared before layout_, so the lists are full before the layout is made and are
// freed after it is gone.
LayoutBuilder::LayoutBuilder() : layout_(std::make_unique<CLayout>(CLayout::Content::Initial)) {
  Scene().Camera().Activate();
}

CScene& LayoutBuilder::Scene() const { return *CurrentScene; }

TrackOptions LayoutBuilder::PlainTrack(int trackNum) {
  return {.plugins = {.rail = Stock<CRailPlugin>(), .tie = Stock<CTiePlugin>()},
          .tracks = {trackNum, kTrackInterval}};
}

TrackOptions LayoutBuilder::Electrified(int trackNum) {
  TrackOptions wired = PlainTrack(trackNum);
  wired.plugins.line = Stock<CLinePlugin>();
  // Any number of tracks other than 2 gets the single parts.
  wired.plugins.pole = Stock<CPolePlugin>(trackNum == 2 ? "Basic_NG_Double" : "Basic_NG_Single");
  return wired;
}

TrackOptions LayoutBuilder::Viaduct(int trackNum) {
  TrackOptions raised = Electrified(trackNum);
  raised.plugins.girder =
      Stock<CGirderPlugin>(trackNum == 2 ? "Basic_NG_DoubleConcrete" : "Basic_NG_SingleConcrete");
  raised.plugins.pier = Stock<CPierPlugin>(trackNum == 2 ? "Basic_DoubleConcrete" : "Basic_SingleConcrete");
  return raised;
}

LaidTracks LayoutBuilder::Lay(const Nodes& head, const Points& points, const Nodes& tail) {
  const int trackNum = options.tracks.trackNum;
  TrackChain chain;
  // Nothing has reached the network yet when an end is refused, so returning here leaves the
  // layout unchanged.
  if (!head.empty() && !AddAttachedPoint(chain, head, trackNum)) return {};
  for (const Vector3 point : points) chain.Add(point);
  if (!tail.empty() && !AddAttachedPoint(chain, tail, trackNum)) return {};
  return LayChain(Track(), chain, options);
}

LaidTracks LayoutBuilder::LayOval(Vector3 center, float straightLength, float radius) {
  // `north` reaches from the centre to the top of the half circle. For a straight of 400 and a
  // radius of 100 it is 300 long, and the first half goes through (-100, 0), (-100, 300), (100,
  // 300) and (100, 0) in x and z.
  const Vector3 east = radius * kAxisX, north = (straightLength / 2 + radius) * kAxisZ;
  LaidTracks ring = Lay({center - east, center - east + north, center + east + north, center + east});
  Nodes head, tail;
  for (int track = 0; track < options.tracks.trackNum; ++track) {
    // The second half starts where each track's last railway ends and finishes where its first one
    // begins, which closes the ring.
    head.push_back(ring[track].back()->EndNode(1));
    tail.push_back(ring[track].front()->EndNode(0));
  }
  const LaidTracks south = Lay(head, {center + east - north, center - east - north}, tail);
  // Each track's southern railways go behind its northern ones, so a track's list follows the ring
  // all the way round.
  for (std::size_t i = 0; i < south.size(); ++i)
    ring[i].insert(ring[i].end(), south[i].begin(), south[i].end());
  return ring;
}

CTrackNode LayoutBuilder::NodeAt(Vector3 point, Vector3 heading) const {
  // The first pick finds the place nearest the point. The second puts the pointer 0.1 behind that
  // place, against `heading`, to choose the direction: for a heading of +z the pointer lies at a
  // smaller z.
  Track().SelectNear(point);
  if (!RailWorldPick) return {};
  // A picked place faces away from the side on which the pointer is.
  Track().SelectNear(RailWorldPick.found.frame.pos - 0.1f * Normalize(heading));
  return RailWorldPick.found;
}

void LayoutBuilder::Select(CRailWay& way) {
  // Spans count from 1, each ending at the frame of its number: 5 frames give spans 1 to 4. The
  // lower bound of 2 flags span 1 even when there are fewer than two frames. The assignment
  // replaces any other flags.
  for (std::size_t span = 1; span < std::max<std::size_t>(way.Frames().size(), 2); ++span)
    way.SpanFlags(span) = kSelected;
}

CStation& LayoutBuilder::AddStation(std::string_view pluginName, const Pose& pose) {
  const TrackPlugins parts = Electrified().plugins;
  // The station's track takes its parts from these globals. The scoped values put the user's
  // choice back on return.
  const ScopedValue rail(CurrentRailPlugin, parts.rail);
  const ScopedValue tie(CurrentTiePlugin, parts.tie);
  const ScopedValue line(CurrentLinePlugin, parts.line);
  const ScopedValue pole(CurrentPolePlugin, parts.pole);
  return Scene().AddStation(*Stock<CStationPlugin>(pluginName), pose);
}

CStruct& LayoutBuilder::AddStruct(std::string_view pluginName, const Pose& pose) {
  return Scene().AddStruct(*Stock<CStructPlugin>(pluginName), pose);
}

CScene& LayoutBuilder::AddScene(std::string name) {
  CScene& scene = layout_->AddScene(DefaultSurfacePlugin);
  scene.name = std::move(name);
  scene.Camera().Activate();
  return scene;
}

std::string_view LayoutBuilder::LinkFault() const {
  std::vector<const TrackNetwork*> networks;
  // The networks of all scenes are checked in one call together with the warps, which belong to
  // the layout and not to a scene.
  for (const auto& scene : layout_->Scenes()) networks.push_back(&scene->Track());
  return CheckTrackLinks(networks, layout_->Warps());
}

std::optional<LayoutFault> LayoutBuilder::Reload(const std::string& text) {
  // The old layout is destroyed before the new one is made, so the two never exist together and
  // share globals such as CurrentScene.
  layout_.reset();
  layout_ = std::make_unique<CLayout>(CLayout::Content::None);
  return TryLoadLayoutText(*layout_, text);
}

}  // namespace maravel
