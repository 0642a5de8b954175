// The three layers of one track, worked through together from the top. Any of them may be missing.
#pragma once

#include "plugintypes/track/track_piece.h"

namespace maravel {

class CGirderPlugin;
class CRailPlugin;
class CTiePlugin;
struct Material;

struct TrackStack {
  CRailPlugin* rail = nullptr;
  CTiePlugin* tie = nullptr;
  CGirderPlugin* girder = nullptr;
  // The centre line of parallel tracks. It has no rails or ties, and it alone gets a girder for several.
  bool bundle = false;

  void ResetPhases() const;

  // Both leave the piece's frames on top of the girder.
  void SweepPiece(TrackPiece& piece, SweepMode mode) const;
  void DrawIntervalModels(TrackPiece& piece, RunEnds ends = {}, const Material* material = nullptr) const;

  // False when DrawIntervalModels would show nothing of a track whose centre line lies in the box.
  bool MayShowAlong(const Box& box) const;

  float Height() const;
  // Moves a frame from the top of the rails to the underside of the girder.
  void ApplyHeight(SectionFrame& frame, Vector3 forward) const;
};

}  // namespace maravel
