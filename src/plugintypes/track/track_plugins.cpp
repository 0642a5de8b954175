/*
 * Tells which parts serve several tracks at once, and gathers the current plugins that are ticked.
 */
#include "plugintypes/track/track_plugins.h"

#include "plugintypes/current_plugins.h"
#include "plugintypes/track/layer_plugins.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "plugintypes/track/railway_options.h"

namespace maravel {

// A missing plugin counts as not shared, so callers need no null check of their own.
bool TrackPlugins::GirderIsShared() const { return girder && girder->Tracks().IsMultiple(); }
bool TrackPlugins::PierIsShared() const { return pier && pier->Tracks().IsMultiple(); }
bool TrackPlugins::PoleIsShared() const { return pole && pole->Tracks().IsMultiple(); }

TrackPlugins GetRailwayOption() {
  const RailwayOptions& ticked = CurrentRailwayOptions;
  // The values must keep the order of the fields in TrackPlugins. An unticked part comes out null.
  return {ticked.rail ? CurrentRailPlugin : nullptr,     ticked.tie ? CurrentTiePlugin : nullptr,
          ticked.girder ? CurrentGirderPlugin : nullptr, ticked.pier ? CurrentPierPlugin : nullptr,
          ticked.line ? CurrentLinePlugin : nullptr,     ticked.pole ? CurrentPolePlugin : nullptr};
}

}  // namespace maravel
