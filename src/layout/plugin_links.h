// How a layout file names the plugins of its track and its skies. Placed models name theirs themselves.
#pragma once

#include <set>

#include "foundation/core/format.h"
#include "foundation/data/data_reader.h"
#include "platform/system/code_page.h"
#include "plugintypes/plugin_lists.h"

namespace maravel {

// "Type\Name" of every plugin that a layout names and that its type's default stood in for while it was read.
// The layout loader empties it. A session refuses such a layout, since the other members run the real one.
inline std::set<std::string> StandInPluginSet;

// By the name that a layout gives; a stand-in is noted.
inline CPlugin* FindNamedPlugin(CPluginList& list, std::string_view name, WithBody body) {
  CPlugin* const plugin = list.Find(name, body);
  if (plugin && !EqualsNoCase(plugin->DirectoryName(), name))
    StandInPluginSet.insert(Format("%s\\%s", list.GetTypeName(), name));
  return plugin;
}

// `Key = "name";`. A plugin that was there at start-up and does not load now counts as missing: to go on
// without it would strip it from the layout at the next save.
template <class Plugin>
void ReadPluginLink(DataReader& in, std::string_view key, Plugin*& plugin) {
  plugin =
      static_cast<Plugin*>(FindNamedPlugin(PluginsOf<Plugin>(), in.Require<std::string>(key), WithBody::No));
  if (!plugin || plugin->EnsureLoaded()) return;
  MissingPluginSet.insert(Format("%s\\%s", plugin->GetTypeName(), plugin->GetName()));
  plugin = nullptr;
}

// Empty for none.
inline std::string_view SavedNameOf(const CPlugin* plugin) {
  return plugin ? std::string_view(plugin->GetName()) : std::string_view();
}

}  // namespace maravel
