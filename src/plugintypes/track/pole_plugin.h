// What the overhead wire hangs from: one upright model, with an arm for each track that it spans.
#pragma once

#include "plugin/plugin.h"
#include "plugintypes/track/part_model.h"
#include "plugintypes/track/track_bundle.h"

namespace maravel {

class CPolePlugin final : public CPlugin {
 public:
  static constexpr PluginType kType{"Pole", "Pole2.txt", "Basic_SG_Single"};

  explicit CPolePlugin(std::string directoryName) : CPlugin(kType, std::move(directoryName)) {}

  const TrackBundle& Tracks() const { return tracks_; }
  const PartModel& Model() const { return model_; }

  // For a track along the z axis.
  void DrawModel(Vector3 position) const { DrawPartModel(model_.Stand(position)); }

  void Select() override;

 private:
  bool LoadBody(DataReader& in) override;

  TrackBundle tracks_;
  PartModel model_;
};

}  // namespace maravel
