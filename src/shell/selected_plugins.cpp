/*
 * Supplies the default plugin names, records the directory names of the current plugins, and
 * clears the panel instances of those that are model plugins.
 */
#include "shell/selected_plugins.h"

#include "plugin/model_plugin.h"

namespace maravel {

PluginNames DefaultPluginNames() {
  return {"Basic_Narrow",
          "Basic_NG_BallastConcrete",
          "Basic_NG_SingleConcrete",
          "Basic_SingleConcrete",
          "Basic_PlainCatenary",
          "Basic_NG_Single",
          "Kestrel01",
          "QP02",
          "Vessel",
          "Default",
          "Default",
          "Basic_Azure"};
}

void StoreSelectedPluginNames() {
  for (const PluginKind kind : kPluginKinds) {
    const CPlugin* const plugin = GetCurrentPlugin(kind);
    // A kind without a current plugin stores an empty name, so an earlier one does not linger.
    SelectedPluginNames[static_cast<int>(kind)] = plugin ? plugin->DirectoryName() : "";
  }
}

void ClearSelectedPluginRefs() {
  for (const PluginKind kind : kPluginKinds) {
    // The cast gives null both for no plugin and for one that is not a model's, so both are passed
    // over.
    if (auto* const plugin = dynamic_cast<CModelPlugin*>(GetCurrentPlugin(kind)))
      plugin->ClearPanelInstance();
  }
}

}  // namespace maravel
