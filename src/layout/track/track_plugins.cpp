/*
 * Tells whether one girder, pier or pole plugin serves several tracks at once; a slot that holds
 * no plugin counts as not shared.
 */
#include "layout/track/track_plugins.h"

#include "plugintypes/track/layer_plugins.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"

namespace maravel {

bool TrackPlugins::GirderIsShared() const { return girder && girder->Tracks().IsMultiple(); }
bool TrackPlugins::PierIsShared() const { return pier && pier->Tracks().IsMultiple(); }
bool TrackPlugins::PoleIsShared() const { return pole && pole->Tracks().IsMultiple(); }

}  // namespace maravel
