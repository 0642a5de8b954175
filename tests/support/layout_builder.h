// A layout for tests and tools, made of the stock plugins. Track is laid as a user lays it: points and picked
// places go into a chain, and the chain through the track-laying tool. It needs no device.
//
//   LayoutBuilder builder;
//   builder.Lay({{0, 0, 0}, {0, 0, 200}});
//   builder.Lay({builder.NodeAt({0, 0, 50}, kAxisZ)}, {{20, 0, 150}});  // A branch.
#pragma once

#include <memory>

#include "layout/layout_file.h"
#include "layout/scene/scene.h"
#include "layout/track/track_laying.h"

namespace maravel {

// Fills every plugin list from data/ for the length of a scope, and chooses the default ground and sky.
class StockPlugins {
 public:
  StockPlugins();
  StockPlugins(const StockPlugins&) = delete;
  StockPlugins& operator=(const StockPlugins&) = delete;
  ~StockPlugins();
};

class LayoutBuilder {
 public:
  using Nodes = std::vector<CTrackNode>;
  using Points = std::vector<Vector3>;

  // With one scene, whose ground is level at height 0, and one empty train group.
  LayoutBuilder();

  CLayout& Layout() const { return *layout_; }
  // Everything is built into the current scene.
  CScene& Scene() const;
  TrackNetwork& Track() const { return Scene().Track(); }

  // What to lay. Two tracks, 4 m apart, get the parts that are made for two.
  static TrackOptions PlainTrack(int trackNum = 1);
  static TrackOptions Electrified(int trackNum = 1);
  static TrackOptions Viaduct(int trackNum = 1);  // With wire.

  // Inner points are corners, which the track rounds. `head` and `tail` attach each track, from the left, and
  // take the place of the first and the last point. Lays nothing if the tool refuses one of them.
  LaidTracks Lay(const Points& points) { return Lay({}, points); }
  LaidTracks Lay(const Nodes& head, const Points& points, const Nodes& tail = {});

  // A ring run clockwise from the middle of its west side: straights along z, and half circles between them.
  // It is laid in two halves, each on to the other's ends.
  LaidTracks LayOval(Vector3 center, float straightLength, float radius);

  // The place on the track within 4 m of a point that faces `heading`; empty when there is none.
  CTrackNode NodeAt(Vector3 point, Vector3 heading) const;

  static void Select(CRailWay& way);

  // By their plugins' directory names. A station's track is made of the stock parts, with wire.
  CStation& AddStation(std::string_view pluginName, const Pose& pose);
  CStruct& AddStruct(std::string_view pluginName, const Pose& pose);
  // On the default ground. It becomes current.
  CScene& AddScene(std::string name);

  // The first link rule that is broken anywhere in the layout; empty when all hold.
  std::string_view LinkFault() const;

  // Replaces the layout by one loaded from a text, by default its own. Every pointer into the old one dies.
  std::optional<LayoutFault> Reload() { return Reload(LayoutToText(*layout_)); }
  std::optional<LayoutFault> Reload(const std::string& text);

 private:
  StockPlugins plugins_;
  std::unique_ptr<CLayout> layout_;

 public:
  TrackOptions options = PlainTrack();
};

}  // namespace maravel
