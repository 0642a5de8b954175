/*
 * Turns the two arms of a wire span into a piece that the plugin can sweep, pick by its middle and
 * draw. The plugin carries running phases from span to span, so each span keeps its own copy in
 * lineMapV_ and restores it before it builds or draws models. A span that lacks a pole at either
 * end drops out of picking, building and drawing before an arm's position is asked for, since that
 * follows the pole pointer.
 */
#include "layout/track/line.h"

#include "foundation/draw/shadow_volume.h"
#include "layout/track/picking.h"
#include "layout/track/pole.h"
#include "plugintypes/track/line_plugin.h"

namespace maravel {

CLine::CLine(const CPoleLink& link0, const CPoleLink& link1, CLinePlugin& plugin)
    : plugin_(&plugin), links_{link0, link1} {
  const Vector3 across = link0.ArmPos() - link1.ArmPos();
  dir_ = Normalize(Vector3{across.x, 0, across.z});
  right_ = LevelRight(dir_);
  // Saved before the advance, so that lineMapV_ holds the phases at the start of this span and not
  // those at its end.
  plugin.SavePhases(lineMapV_);
  plugin.AdvancePhases(Length(across));
}

void CLine::RunOnPhases() const {
  plugin_->RestorePhases(lineMapV_);
  plugin_->AdvancePhases(Distance(links_[0].ArmPos(), links_[1].ArmPos()));
}

CLine::~CLine() {
  if (LinePick.found == this) LinePick.Clear();
}

TrackPiece CLine::Piece() const {
  const auto endAt = [&](const CPoleLink& link, bool alongPole) {
    // An end that runs against its pole turns both axes, which is a half turn about the vertical.
    // End 1 passes the flag negated, because there the wire leaves towards end 0 while the piece
    // runs on from end 0 to end 1. With both poles facing along the piece, the flags are true and
    // false, and both signs come out as 1.
    const float sign = alongPole ? 1 : -1;
    const Vector3 wire = link.ArmPos() - plugin_->Info().height * kAxisY;
    return PieceEnd::Uncanted({wire, sign * link.pole->Right(), kAxisY}, sign * link.pole->Dir());
  };
  const PieceEnd start = endAt(links_[0], links_[0].forward), end = endAt(links_[1], !links_[1].forward);
  return {start, end, Distance(start.canted.position, end.canted.position)};
}

void CLine::TestPick(const TrackQuery& query) {
  if (!IsHung()) return;
  const Vector3 from = links_[0].ArmPos(), to = links_[1].ArmPos(), middle = (from + to) / 2;
  const std::optional<float> distance = query.DistanceTo(middle);
  if (!distance) return;
  query.UpdateFlags(flags, middle);
  if (query.kind == PickKind::Point)
    LinePick.Offer(distance, PickRadius(middle, Distance(from, to) / 2), this);
}

void CLine::RebuildModels() const {
  if (!plugin_ || !IsHung()) return;
  plugin_->RestorePhases(lineMapV_);
  TrackPiece piece = Piece();
  plugin_->SweepPiece(piece, SweepMode::Build);
}

void CLine::Draw() const {
  if (!plugin_ || !IsHung()) return;
  const Material* const highlight = HighlightOfFlags(EditRailFlags.lines, flags);
  if (!highlight && !ShadowPassActive && !plugin_->HasIntervalModels()) return;
  TrackPiece piece = Piece();
  if (highlight) {
    PrepareHighlightSweep(flags);
    plugin_->SweepPiece(piece, SweepMode::Highlight);
  }
  plugin_->RestorePhases(lineMapV_);
  plugin_->DrawIntervalModels(piece, {}, highlight);
  SceneShadowVolume.CloseOutlines();
}

}  // namespace maravel
