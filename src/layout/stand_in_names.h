// What a layout element keeps of the plugin names that its file gave, where a stand-in shows the plugin.
#pragma once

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

  bool Shows(const CPlugin* plugin) const {
    for (const auto& [standIn, name] : names_) {
      if (plugin && plugin == standIn) return true;
    }
    return false;
  }

  std::string_view SavedName(const CPlugin* plugin) const {
    for (const auto& [standIn, name] : names_) {
      if (plugin && plugin == standIn) return name;
    }
    return SavedNameOf(plugin);
  }

 private:
  std::vector<std::pair<const CPlugin*, std::string>> names_;  // Mostly none; one for each type at most.
};

}  // namespace maravel
