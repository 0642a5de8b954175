// Track part plugins for tests: the stock ones, and others made from a few lines of text.
#pragma once

#include "plugintypes/current_plugins.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/track/track_stack.h"
#include "support/model_rig.h"

namespace maravel {

// Fills the six lists from data/ for the length of a scope, and selects the plugins for a single narrow
// track.
class StockTrackParts {
 public:
  StockTrackParts();
  ~StockTrackParts() { FreePluginLists(); }

  static TrackStack Stack() { return {CurrentRailPlugin, CurrentTiePlugin, CurrentGirderPlugin}; }
};

// A directory with "Box.x". The lists own what it loads, until it ends.
class TrackPartRig : public ModelRig {
 public:
  ~TrackPartRig() { FreePluginLists(); }

  // Adds a header on the body's first line. A fault in the body throws FatalError.
  CPlugin& LoadPart(PluginKind kind, std::string_view body);

  template <class Plugin>
  Plugin& LoadPart(std::string_view body) {
    return static_cast<Plugin&>(LoadPart(*FindPluginKind(Plugin::kType.name), body));
  }
};

// A piece of a right-hand curve that leaves `origin` along z. `from` is along the curve; `cant` is an angle.
TrackPiece CurvePiece(Vector3 origin, float radius, float cant, float from, float length);

}  // namespace maravel
