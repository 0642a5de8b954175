// Rails, ties and girders are swept into their plugins' buffers once. What is drawn here each frame is the
// rest: interval models, shadows, moving track, highlights and the line on the map.
#include <algorithm>

#include "foundation/device/device.h"
#include "foundation/draw/shadow_volume.h"
#include "foundation/draw/view.h"
#include "layout/frame_state.h"
#include "layout/track/picking.h"
#include "layout/track/rail_connector.h"
#include "layout/track/rail_visitor.h"
#include "layout/track/rail_way.h"
#include "plugin/objects/highlight.h"
#include "plugin/world.h"
#include "plugintypes/skin_plugin.h"
#include "ui/map_overlay.h"

namespace maravel {
namespace {

constexpr Color kWarpColor = 0xFF0080FF;
constexpr float kWarpTailLength = 0.1f;  // Of its distance from the camera.

// With no pick on the screen nothing goes along. The flags work independently. Empty block names
// and negative speed limits never match, or all rail ways without one would light up together: two
// at -1 stay apart, two at 80 go together.
bool GoesWithPicked(const CRailWay& way) {
  const CRailWay* picked = RailScreenPick ? RailScreenPick.found.railWay : nullptr;
  if (!picked) return false;
  return (EditRailFlags.pickedRailWay && picked == &way) ||
         (EditRailFlags.sameRailBlock && !way.RailBlock().empty() &&
          way.RailBlock() == picked->RailBlock()) ||
         (EditRailFlags.sameSpeedLimit && way.SpeedLimit() >= 0 && way.SpeedLimit() == picked->SpeedLimit());
}

// A dummy may have nothing of its own to light up, so each of its tracks gets a crossed strip.
void OutlineTracks(const TrackPiece& piece, const TrackBundle& bundle, const Material& material) {
  Device->SetTexture(nullptr);
  Device->SetMaterial(material);
  Device->SetWorld(IdentityMatrix);
  const ScopedState onTop(*Device, {.depthTest = false});
  // The index may be one past the last track, whose right edge is that left edge.
  const auto edge = [&](int index) {
    const float offset = bundle.OffsetOf(index) - bundle.trackInterval / 2;
    return std::pair(piece.start.canted.Point({offset, 0}), piece.end.canted.Point({offset, 0}));
  };
  // The first edge is drawn ahead of the loop, so neighbours share an edge without drawing it
  // twice: two tracks take 1 + 2 * 5 = 11 lines.
  DrawLine3D(edge(0).first, edge(0).second, kWhite);
  for (int track = 0; track < bundle.trackNum; ++track) {
    const auto [leftA, leftB] = edge(track);
    const auto [rightA, rightB] = edge(track + 1);
    for (const auto& [from, to] :
         {std::pair(rightA, rightB), {leftA, rightA}, {leftB, rightB}, {leftA, rightB}, {rightA, leftB}})
      DrawLine3D(from, to, kWhite);
  }
}

class CRailDrawSweeper final : public CRailVisitor {
 public:
  explicit CRailDrawSweeper(const CRailWay& way)
      : way_(way),
        stack_(way.Plugins().Stack(way.IsMultiTrackDummy())),
        unflagged_(GoesWithPicked(way) ? kPickedHighlight : 0) {}

  // Asked before the walk, since a highlight is drawn even where the stack itself shows nothing.
  // The pick counts too, as it can light a rail way whose frames carry no flags.
  bool HasHighlights() const {
    const auto flagged = [](const CSplitter& frame) { return frame.flags != 0; };
    return EditRailFlags.railWays &&
           (unflagged_ || std::any_of(way_.Frames().begin(), way_.Frames().end(), flagged));
  }

  void Visit(const RailSpan& span) override {
    const unsigned flags = way_.Frames()[span.index].flags;
    // A span's own flags win over the pick: in a picked rail way with one selected span, that span
    // shows as selected and the others as picked.
    const unsigned kind = flags ? flags : unflagged_;
    const Material* const highlight = HighlightOfFlags(EditRailFlags.railWays, kind);
    // RebuildModels leaves moving track out, so it has to be swept here.
    if (highlight || way_.IsMoving()) {
      TrackPiece swept = span.Piece();
      PrepareHighlightSweep(kind);
      stack_.SweepPiece(swept, highlight ? SweepMode::Highlight : SweepMode::Draw);
    }
    // Made afresh from the span, so nothing the sweep did to its own piece reaches the interval
    // models.
    TrackPiece piece = span.Piece();
    stack_.DrawIntervalModels(piece, span.ends, highlight);
    if (highlight && way_.Bundle()) OutlineTracks(piece, *way_.Bundle(), *highlight);
  }

 private:
  const CRailWay& way_;
  TrackStack stack_;
  unsigned unflagged_;  // The highlight of spans that are neither marked nor selected.
};

}  // namespace

void CRailWay::RebuildModels() const {
  if (IsMoving()) return;
  // Draw restores the phases before its walk as well, so both walks start from the same state of
  // the plugins.
  RestorePhases();
  SpanFunction sweeper([stack = Stack()](const RailSpan& span) {
    TrackPiece piece = span.Piece();
    stack.SweepPiece(piece, SweepMode::Build);
  });
  WalkSpans(true, sweeper);
}

void CRailWay::Draw() const {
  // Stands before the early return below, because the map needs its line even when nothing of the
  // track shows.
  if (IsMapOverlayActive() && !IsMultiTrackDummy()) {
    for (std::size_t i = 1; i < frames_.size(); ++i)
      AddMapLine(frames_[i - 1].pos, kWhite, frames_[i].pos, kWhite);
  }
  CRailDrawSweeper sweeper(*this);
  if (!IsMoving() && !sweeper.HasHighlights() && !Stack().MayShowAlong(bounds_)) return;
  RestorePhases();
  WalkSpans(true, sweeper);
  SceneShadowVolume.CloseOutlines();
}

void CRailWay::DrawEndMarkers() const {
  for (const CRailLink& link : links_) {
    // A connector's frame faces away from the rail way on its side 0, so that link needs it
    // reversed.
    const CSplitter inward = link.connector->GetOrientedFrame(link.side == 0);
    SkinMarkers.segment.SetTranslation(inward.pos);
    SkinMarkers.segment.SetDirection(inward.dir, inward.up);
    SkinMarkers.segment.DrawPlain();
  }
}

void CRailWay::DrawWarp() const {
  const Color color = EditRailFlags.warps && warpFlags_ ? HighlightColor(warpFlags_) : kWarpColor;
  // Blinking scales the line's alpha alone, while the markers keep the steady colour. An alpha of
  // 200 at a BlinkValue of 0.5 gives 100.
  const Color lineColor = WithAlpha(color, RoundToInt(static_cast<float>(AlphaOf(color)) * BlinkValue));
  const auto isHere = [](const CRailLink& link) { return link.connector->GetScene() == CurrentScene; };
  for (const CRailLink& link : links_) {
    if (isHere(link)) link.connector->DrawMarker(color, false);
  }
  // One line will do if both ends are in the current scene. Otherwise an end that is here gets a
  // tail that fades out, as the other end's position belongs to another scene.
  if (isHere(links_[0]) && isHere(links_[1]))
    return DrawLine3D(Connector(0).Pos(), Connector(1).Pos(), lineColor);

  for (const CRailLink& link : links_) {
    if (!isHere(link)) continue;
    const CSplitter outward = link.connector->GetOrientedFrame(link.side == 0);
    // Grows with the distance from the eye, so the tail keeps about the same size on the screen: 5
    // at a distance of 50 and a zoom ratio of 1.
    const float length = kWarpTailLength * Distance(GetViewEye(), outward.pos) * CameraZoomRatio;
    DrawLine3D(outward.pos, outward.pos + length * outward.dir, lineColor, WithAlpha(color, 0));
  }
}

}  // namespace maravel
