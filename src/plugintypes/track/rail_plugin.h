// The top layer of a track. Besides its looks it decides how much a curve leans, and how a wheel sounds on a
// joint.
#pragma once

#include "foundation/device/sound.h"
#include "plugintypes/track/layer_plugins.h"

namespace maravel {

// Whether the track now being built is canted. Whoever builds it sets this first.
inline bool TrackCantEnabled = true;

class CRailPlugin final : public LayerPlugin {
 public:
  static constexpr PluginType kType{"Rail", "Rail2.txt", "Basic_Narrow"};

  explicit CRailPlugin(std::string directoryName) : LayerPlugin(kType, std::move(directoryName)) {}

  float Gauge() const { return gauge_; }
  // Of the running surface, above the ground that track is laid on.
  float SurfaceAlt() const { return surfaceAlt_; }

  // The tangent of the cant's angle; 0 unless TrackCantEnabled.
  float CantForRadius(float radius) const;

  // Where a canted frame's origin goes so that the section turns about its lower rail, not its centre.
  Vector3 LiftedPosition(Vector3 position, Vector3 right) const;
  void ApplyCantLift(TrackPiece& piece) const override;

  // For each axle and step, with the distance that the axle had run before and after it.
  void PlayJointSound(double before, double after, Vector3 position);

  void Select() override;

 private:
  void ReadInfo(DataReader& in) override;
  void LoadFiles() override;

  float gauge_ = 0, surfaceAlt_ = 0;
  float cantRatio_ = 0;  // Radians times metres of radius.
  float maxCant_ = 0;    // A tangent.
  float jointInterval_ = 0;
  std::string wheelSoundFile_;
  CSoundVoicePool wheelSound_;
};

}  // namespace maravel
