// What a layout element keeps of the plugin names that its file gave, where a stand-in shows the plugin.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plugin/plugin.h"

namespace maravel {

// Empty for none.
inline std::string_view SavedNameOf(const CPlugin* plugin) {
  return plugin ? std::string_view(plugin->GetName()) : std::string_view();
}

// The names that a layout gave to the plugins that stand-ins show. A save writes them back, so that a layout
// comes through a machine that lacks some plugins untouched; a link set anew to any plugin saves that one.
class StandInNames {
 public:
  void Note(const CPlugin& standIn, std::string_view name) { names_.emplace_back(&standIn, name); }
  void Forget() { names_.clear(); }

  bool Shows(const CPlugin* plugin) const { return NameFor(plugin); }

  std::string_view SavedName(const CPlugin* plugin) const {
    const std::string* const name = NameFor(plugin);
    return name ? std::string_view(*name) : SavedNameOf(plugin);
  }

 private:
  const std::string* NameFor(const CPlugin* plugin) const {
    const auto found = std::ranges::find(names_, plugin, [](const auto& entry) { return entry.first; });
    return plugin && found != names_.end() ? &found->second : nullptr;
  }

  std::vector<std::pair<const CPlugin*, std::string>> names_;  // Mostly none; one for each type at most.
};

}  // namespace maravel
