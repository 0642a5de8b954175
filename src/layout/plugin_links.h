// How a layout file names the plugins of its track and its skies. Placed models name theirs themselves.
#pragma once

#include "foundation/core/format.h"
#include "foundation/data/data_reader.h"
#include "plugintypes/plugin_lists.h"

namespace maravel {

// `Key = "name";`. A plugin that was there at start-up and does not load now counts as missing: to go on
// without it would strip it from the layout at the next save.
template <class Plugin>
void ReadPluginLink(DataReader& in, std::string_view key, Plugin*& plugin) {
  plugin = PluginsOf<Plugin>().Find(in.Require<std::string>(key), WithBody::No);
  if (!plugin || plugin->EnsureLoaded()) return;
  MissingPluginSet.insert(Format("%s\\%s", plugin->GetTypeName(), plugin->GetName()));
  plugin = nullptr;
}

// Empty for none.
inline std::string_view SavedNameOf(const CPlugin* plugin) {
  return plugin ? std::string_view(plugin->GetName()) : std::string_view();
}

}  // namespace maravel
