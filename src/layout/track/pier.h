// What stands under elevated track: a joint fixed to the girder, an upright head, a shaft and a base. It
// remembers the height of the ground, and so stays as it is when the scene's surface changes.
#pragma once

#include "foundation/draw/frame.h"
#include "layout/object_ids.h"
#include "layout/stand_in_names.h"
#include "layout/track/splitter.h"
#include "plugintypes/track/track_piece.h"

namespace maravel {

class CPierPlugin;
class CScene;
class TrackQuery;

class CPier final : public Addressable {
 public:
  CPier(CPierPlugin& plugin, const CSplitter& joint, float surfaceAlt);
  // Reads what its block holds.
  explicit CPier(LayoutReader& in);
  CPier(const CPier&) = delete;
  CPier& operator=(const CPier&) = delete;
  ~CPier() override;

  // The height of the ground under a pier at that joint, searched downward from `startAlt`. Nothing when
  // there is none, or the pier would be too short to build.
  static std::optional<float> FindGround(CScene& scene, const CPierPlugin& plugin, const CSplitter& joint,
                                         float startAlt);

  Vector3 JointPos() const { return joint_.pos; }
  float SurfaceAlt() const { return surfaceAlt_; }

  void TestPick(const TrackQuery& query);
  void RebuildModels() const;
  void Draw() const;
  void Write(LayoutWriter& out) const;

  unsigned flags = 0;

 private:
  void Place();

  CPierPlugin* plugin_ = nullptr;
  StandInNames standInNames_;
  CSplitter joint_;
  float surfaceAlt_ = 0;
  std::array<CFrame, 3> models_;  // Joint, head and base.
  TrackPiece shaft_;
};

}  // namespace maravel
