/*
 * Ends a plugin's selection; the preview flag is set even when nobody listens for the text.
 */
#include "plugintypes/current_plugins.h"

#include "plugin/plugin.h"
#include "ui/plugin_tree_item.h"

namespace maravel {

void AnnounceSelection(const CPlugin& plugin, std::string_view details) {
  PreviewPluginSelected = true;
  if (!OnPluginSelected) return;
  OnPluginSelected(plugin, plugin.GetInfoText().append(details) + "\n" + plugin.Description());
}

}  // namespace maravel
