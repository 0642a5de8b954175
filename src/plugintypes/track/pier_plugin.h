// What carries elevated track. From the top: a joint fixed under the girder, an upright head, a shaft that is
// the plugin's content swept vertically and growing toward the ground, and a base.
#pragma once

#include "plugintypes/track/profile_plugin.h"
#include "plugintypes/track/span_counter.h"
#include "plugintypes/track/track_bundle.h"

namespace maravel {

struct PierInfo {
  TrackBundle tracks;
  bool sweepsUp = false;  // The shaft's texture and models start from the base.
  float interval = 0;
  float offset = 0;       // From the start of a track to its first pier.
  float buildMinAlt = 0;  // No pier is built whose shaft would begin less high above the ground.
  Vector3 taper;  // Growth for each metre down: across the track, along it, and of the models' spacing.

  PartModel joint, head, base;
  Vector3 jointToHeadLocal, headToPierLocal, baseToPierLocal;
};

class CPierPlugin final : public CProfilePlugin {
 public:
  static constexpr PluginType kType{"Pier", "Pier2.txt", "Basic_SingleConcrete"};

  explicit CPierPlugin(std::string directoryName) : CProfilePlugin(kType, std::move(directoryName)) {}

  const PierInfo& Info() const { return info_; }
  const TrackBundle& Tracks() const { return info_.tracks; }

  // Whoever walks a track sets its distance first.
  SpanCounter& Span() { return span_; }
  void AdvanceSpan(float length) { span_.Advance(length); }

  // How much larger than at the top the section is: x across the track, y along it.
  Vector2 ScaleAtDepth(float depth) const { return {1 + depth * info_.taper.x, 1 + depth * info_.taper.y}; }

  // The whole shaft as one piece. `forward` is the track's direction, level and of unit length.
  TrackPiece MakeShaft(Vector3 top, float length, Vector3 forward) const;
  // Both start from reset phases, and do nothing for a shaft without length.
  void SweepShaft(const TrackPiece& shaft, SweepMode mode);
  void DrawShaftModels(TrackPiece shaft, const Material* material = nullptr);

  // Draws one pier of the preview.
  void BuildPier(Vector3 jointPosition, float depth);

  bool IsPier() const override { return true; }
  float PierTaper() const override { return info_.sweepsUp ? -info_.taper.z : info_.taper.z; }
  void Select() override;

 private:
  void ReadInfo(DataReader& in) override;
  void LoadFiles() override;

  PierInfo info_;
  SpanCounter span_;
};

}  // namespace maravel
