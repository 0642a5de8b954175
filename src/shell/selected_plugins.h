// Which plugin of each type the user works with from one run to the next, and which one the viewer shows.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "plugintypes/plugin_lists.h"

namespace maravel {

// Empty unless the program runs as the viewer of one plugin. It has no layout and no scene then.
inline std::optional<PluginKind> ViewerPluginType;

// Directory names by PluginKind, as Config.txt holds them. The start-up makes these plugins current.
using PluginNames = std::array<std::string, kPluginKinds.size()>;
inline PluginNames SelectedPluginNames;
PluginNames DefaultPluginNames();

// Takes the names from the plugins that are current now.
void StoreSelectedPluginNames();

// The current model plugins forget the placed model whose switches their panel showed.
void ClearSelectedPluginRefs();

}  // namespace maravel
