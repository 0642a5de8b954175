/*
 * Reads a pole's track bundle and its single model, and makes the pole current when selected.
 */
#include "plugintypes/track/pole_plugin.h"

#include "foundation/core/settings.h"
#include "foundation/data/data_reader.h"
#include "plugintypes/current_plugins.h"

namespace maravel {

bool CPolePlugin::LoadBody(DataReader& in) {
  in.Begin("PoleInfo");
  tracks_ = TrackBundle::Read(in);
  in.End();

  in.Begin("Model");
  in.Read("ModelFileName", model_.fileName);
  in.Read("ModelScale", model_.scale);
  in.End();
  // Checked before the mesh is fetched, so leftover text ends the load first.
  in.RequireEndOfText();

  mipMap_ = CurrentSettings.railMipMap;
  model_.mesh = GetMesh(model_.fileName);
  return true;
}

void CPolePlugin::Select() {
  CurrentPolePlugin = this;
  AnnounceSelection(*this, tracks_.Describe());
}

}  // namespace maravel
