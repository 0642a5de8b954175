// How a layout file names the plugins of its track and its skies. Placed models name theirs themselves.
#pragma once

#include <set>

#include "foundation/core/format.h"
#include "foundation/data/data_reader.h"
#include "layout/stand_in_names.h"
#include "platform/system/code_page.h"
#include "plugintypes/plugin_lists.h"

namespace maravel {

// "Type\Name" of every plugin that a layout names and that its type's default stood in for while it was read.
// The layout loader empties it. A session refuses such a layout, since the other members run the real one.
inline std::set<std::string> StandInPluginSet;

// Once for each plugin, in whatever case the layout names it.
inline void NoteLackingPlugin(std::set<std::string>& set, std::string entry) {
  for (const std::string& noted : set) {
    if (EqualsNoCase(noted, entry)) return;
  }
  set.insert(std::move(entry));
}

// By the name that a layout gives. A plugin that is not installed is shown by its type's default and noted in
// StandInPluginSet; without a default it is noted in MissingPluginSet, both by the layout's name.
inline CPlugin* FindNamedPlugin(CPluginList& list, std::string_view name, WithBody body,
                                StandInNames& names) {
  if (name.empty() || list.IsInstalled(name)) return list.Find(name, body);
  CPlugin* const standIn =
      list.IsInstalled(list.GetDefaultName()) ? list.Find(list.GetDefaultName(), body) : nullptr;
  std::string entry = Format("%s\\%s", list.GetTypeName(), name);
  if (!standIn) {
    NoteLackingPlugin(MissingPluginSet, std::move(entry));
    return nullptr;
  }
  NoteLackingPlugin(StandInPluginSet, std::move(entry));
  names.Note(*standIn, name);
  return standIn;
}

// `Key = "name";`. A plugin that was there at start-up and does not load now counts as missing: to go on
// without it would strip it from the layout at the next save.
template <class Plugin>
void ReadPluginLink(DataReader& in, std::string_view key, Plugin*& plugin, StandInNames& names) {
  const auto name = in.Require<std::string>(key);
  plugin = static_cast<Plugin*>(FindNamedPlugin(PluginsOf<Plugin>(), name, WithBody::No, names));
  if (!plugin || plugin->EnsureLoaded()) return;
  NoteLackingPlugin(MissingPluginSet, Format("%s\\%s", plugin->GetTypeName(), name));
  plugin = nullptr;
}

}  // namespace maravel
