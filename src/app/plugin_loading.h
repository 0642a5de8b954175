// Fills the plugin lists at start-up and chooses the plugins that the program begins with. It cannot go on
// without a ground, a sky and a skin; any other type may be left without a plugin.
#pragma once

namespace maravel {

// Every installed plugin, behind the loading screen.
void LoadPlugins();

// Only the one that PluginViewerFile defines, with the stock sky and skin. Sets ViewerPluginType.
void LoadViewedPlugin();

}  // namespace maravel
