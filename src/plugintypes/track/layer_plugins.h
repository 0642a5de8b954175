// Track is a stack of three layers, swept along the same pieces: a Rail on a Tie on a Girder. Here are what
// they share, and the lower two.
#pragma once

#include "plugintypes/track/profile_plugin.h"
#include "plugintypes/track/track_bundle.h"

namespace maravel {

class LayerPlugin : public CProfilePlugin {
 public:
  using CProfilePlugin::CProfilePlugin;

  float Height() const { return height_; }

  // Moves a frame from the top of this layer to its underside.
  void ApplyHeight(SectionFrame& frame, Vector3 forward) const;
  void LowerFrames(TrackPiece& piece) const override;

 protected:
  float height_ = 0;
  bool flattenCant_ = false;  // What lies below this layer is level.
};

// Sleepers and ballast.
class CTiePlugin final : public LayerPlugin {
 public:
  static constexpr PluginType kType{"Tie", "Tie2.txt", "Basic_NG_BallastConcrete"};

  explicit CTiePlugin(std::string directoryName) : LayerPlugin(kType, std::move(directoryName)) {}

  void Select() override;

 private:
  void ReadInfo(DataReader& in) override;
};

// The structure that carries one track or several.
class CGirderPlugin final : public LayerPlugin {
 public:
  static constexpr PluginType kType{"Girder", "Girder2.txt", "Basic_NG_SingleConcrete"};

  explicit CGirderPlugin(std::string directoryName) : LayerPlugin(kType, std::move(directoryName)) {}

  const TrackBundle& Tracks() const { return tracks_; }

  void Select() override;
  void LowerFrames(TrackPiece& /*piece*/) const override {}  // Nothing is swept below it.

 private:
  void ReadInfo(DataReader& in) override;

  TrackBundle tracks_;
};

}  // namespace maravel
