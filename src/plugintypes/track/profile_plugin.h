// The base of Rail, Tie, Girder, Pier and Line: section content, laid along one piece after another.
// Textures and models run on from piece to piece, so reset or restore the phases before the first.
#pragma once

#include <span>

#include "plugin/plugin.h"
#include "plugintypes/track/section_content.h"
#include "plugintypes/track/track_piece.h"

namespace maravel {

class SweptTrack;

class CProfilePlugin : public CPlugin {
 public:
  CProfilePlugin(const PluginType& type, std::string directoryName);
  ~CProfilePlugin() override;

  const SectionContent& Content() const { return content_; }
  bool HasIntervalModels() const { return !content_.intervalModels.empty(); }

  // The running state. Saved, it is the texture phase of each profile, then the counter of each model.
  void ResetPhases();
  void SavePhases(std::vector<float>& phases) const;
  // Resets what a short list leaves out.
  void RestorePhases(std::span<const float> phases);
  // As if a piece of that length had been laid.
  void AdvancePhases(float length);

  // Both leave the piece's frames where the part below begins, so give each pass a copy of its own.
  void SweepPiece(TrackPiece& piece, SweepMode mode);
  // During the shadow pass this also casts the profiles' shadow. `material` replaces the models' own.
  void DrawIntervalModels(TrackPiece& piece, RunEnds ends = {}, const Material* material = nullptr);

  // False when DrawIntervalModels would show nothing for any piece whose frames lie in the box.
  bool MayShowAlong(const Box& box) const;

  // What the two passes do to the frames before and after their work.
  virtual void ApplyCantLift(TrackPiece& /*piece*/) const {}
  virtual void LowerFrames(TrackPiece& /*piece*/) const {}

  // A pier's models are scaled with its frames, and their spacing grows by the taper with every metre.
  virtual bool IsPier() const { return false; }
  virtual float PierTaper() const { return 0; }

  // Release, sweep everything with SweepMode::Build, restore; then draw every frame. Pieces that come again
  // unchanged cost only a comparison.
  void ReleaseBuffers();
  void RestoreBuffers();
  void DrawBuffers();

 protected:
  // The blocks that stand before the content.
  virtual void ReadInfo(DataReader& in) = 0;
  // The files that those blocks name.
  virtual void LoadFiles() {}

 private:
  bool LoadBody(DataReader& in) final;
  void LoadContent();
  void AdvanceProfiles(float length);
  void PlaceModels(const TrackPiece& piece, const Material* material);
  bool ModelsMayShow(const Box& origins) const;

  SectionContent content_;
  float modelReach_ = 0;               // No interval model reaches farther from its origin.
  std::unique_ptr<SweptTrack> swept_;  // Null while there is nothing to sweep.
};

// The same for every Rail, Tie, Girder, Pier and Line plugin, in that order.
void ReleaseProfileBuffers();
void RestoreProfileBuffers();
void DrawProfileBuffers();

}  // namespace maravel
