// How the preview of a structure, station, surface or train begins.
#pragma once

#include "plugin/model_plugin.h"
#include "plugin/switches/system_switches.h"

namespace maravel {

// Leaves no instance bound and the system switches at rest. False when there is nothing to show.
inline bool BeginModelPreview(const CModelPlugin* current) {
  Bound = {};
  UpdateClockSwitches();
  return PreviewPluginSelected && current;
}

}  // namespace maravel
