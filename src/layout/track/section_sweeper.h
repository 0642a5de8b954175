// Walks a new rail way and sets up what stands along it: piers, poles, and the wire from pole to pole.
#pragma once

#include <span>
#include <vector>

#include "layout/track/links.h"
#include "layout/track/rail_visitor.h"

namespace maravel {

class CLinePlugin;
class CPierPlugin;

// For each track, the rail ways that round one corner of a chain.
using PieceTracks = std::vector<std::vector<CRailWay*>>;

// What the rail ways of one chain share while they are built.
struct TrackBuildState {
  int trackIndex = 0;  // The number of tracks, while their centre line is built.
  const PieceTracks* currentPiece = nullptr;
  std::vector<CPoleLink> startPoleLinks;  // For each track, the pole that its wire has got to.
};

class CRailSectionSweeper final : public CRailVisitor {
 public:
  CRailSectionSweeper(CRailWay& way, TrackBuildState& state);

  void Visit(const RailSpan& span) override;

 private:
  void PlacePiers(const RailSpan& span, CPierPlugin& plugin);
  void PlacePoles(const RailSpan& span, CLinePlugin& plugin);
  void LimitDeflection(const RailSpan& span, CLinePlugin& plugin) const;
  void ShareWithTracks(CPole& pole, float distance) const;

  CRailWay& way_;
  TrackBuildState& state_;
  std::span<CPoleLink> wires_;  // Those of `startPoleLinks` that this rail way carries on, from arm 0.
};

}  // namespace maravel
