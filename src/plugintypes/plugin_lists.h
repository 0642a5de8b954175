// The twelve lists of plugins. Code that treats all types alike goes by PluginKind; code that needs one type
// goes by its class: `PluginsOf<CRailPlugin>().Find(name)`.
#pragma once

#include <array>
#include <optional>

#include "plugin/plugin_list.h"

namespace maravel {

enum class PluginKind { Rail, Tie, Girder, Pier, Line, Pole, Train, Station, Struct, Surface, Env, Skin };

inline constexpr std::array kPluginKinds{PluginKind::Rail,    PluginKind::Tie,     PluginKind::Girder,
                                         PluginKind::Pier,    PluginKind::Line,    PluginKind::Pole,
                                         PluginKind::Train,   PluginKind::Station, PluginKind::Struct,
                                         PluginKind::Surface, PluginKind::Env,     PluginKind::Skin};

// From "Rail" and so on, spelt exactly.
std::optional<PluginKind> FindPluginKind(std::string_view typeName);

// A list is empty until its LoadAll or LoadOne.
CPluginList& PluginsOf(PluginKind kind);

template <class Plugin>
PluginListOf<Plugin>& PluginsOf() {
  return static_cast<PluginListOf<Plugin>&>(PluginsOf(*FindPluginKind(Plugin::kType.name)));
}

// CurrentRailPlugin and its fellows. Unlike Select, setting one does nothing else.
CPlugin* GetCurrentPlugin(PluginKind kind);
void SetCurrentPlugin(PluginKind kind, CPlugin* plugin);

// Destroys every plugin and leaves none current. Call it after the layout has gone, before the devices close.
void FreePluginLists();

}  // namespace maravel
