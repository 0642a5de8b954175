/*
 * Lets code handle plugin types alike through a table with one row for each PluginKind. A row
 * makes the type's list and reads or sets its current pointer. The lists are made on demand and
 * last until FreePluginLists.
 */
#include "plugintypes/plugin_lists.h"

#include "plugintypes/current_plugins.h"
#include "plugintypes/environment/env_plugin.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/skin_plugin.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "plugintypes/track/rail_plugin.h"
#include "plugintypes/train/train_plugin.h"

namespace maravel {
namespace {

// Plain function pointers hide the plugin class, so that rows of different types fit in one array.
struct TypeRow {
  std::string_view name;
  std::unique_ptr<CPluginList> (*makeList)();
  CPlugin* (*getCurrent)();
  void (*setCurrent)(CPlugin*);
};

// The argument is the global pointer itself, and the plugin class follows from its type. The cast
// in the setter is unchecked: the plugin passed in must be null or of the row's class.
template <auto& kCurrent>
constexpr TypeRow RowFor() {
  using Plugin = std::remove_reference_t<decltype(*kCurrent)>;
  return {Plugin::kType.name,
          []() -> std::unique_ptr<CPluginList> { return std::make_unique<PluginListOf<Plugin>>(); },
          []() -> CPlugin* { return kCurrent; },
          [](CPlugin* plugin) { kCurrent = static_cast<Plugin*>(plugin); }};
}

// In the order of PluginKind.
constexpr std::array kRows{
    RowFor<CurrentRailPlugin>(),    RowFor<CurrentTiePlugin>(),     RowFor<CurrentGirderPlugin>(),
    RowFor<CurrentPierPlugin>(),    RowFor<CurrentLinePlugin>(),    RowFor<CurrentPolePlugin>(),
    RowFor<CurrentTrainPlugin>(),   RowFor<CurrentStationPlugin>(), RowFor<CurrentStructPlugin>(),
    RowFor<CurrentSurfacePlugin>(), RowFor<CurrentEnvPlugin>(),     RowFor<CurrentSkin>(),
};

std::array<std::unique_ptr<CPluginList>, kRows.size()> Lists;

std::size_t IndexOf(PluginKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

std::optional<PluginKind> FindPluginKind(std::string_view typeName) {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    // The same index serves both arrays, so a new kind needs the same place in each and in the
    // enum.
    if (kRows[i].name == typeName) return kPluginKinds[i];
  }
  return {};
}

CPluginList& PluginsOf(PluginKind kind) {
  // A kind out of range throws here, which makes the unchecked index below valid.
  std::unique_ptr<CPluginList>& list = Lists.at(IndexOf(kind));
  if (!list) list = kRows[IndexOf(kind)].makeList();
  return *list;
}

CPlugin* GetCurrentPlugin(PluginKind kind) { return kRows.at(IndexOf(kind)).getCurrent(); }

void SetCurrentPlugin(PluginKind kind, CPlugin* plugin) { kRows.at(IndexOf(kind)).setCurrent(plugin); }

void FreePluginLists() {
  // The current pointers go first, so that none is left pointing to a plugin while the lists
  // destroy them.
  for (const TypeRow& row : kRows) row.setCurrent(nullptr);
  DefaultSurfacePlugin = nullptr;
  DefaultEnvPlugin = nullptr;
  for (std::unique_ptr<CPluginList>& list : Lists) list.reset();
  EnvironmentTexture.reset();
  PreviewPluginSelected = false;
}

}  // namespace maravel
