#include "plugintypes/track/track_preview.h"

#include <algorithm>
#include <cmath>

#include "foundation/device/device.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "plugintypes/track/rail_plugin.h"
#include "plugintypes/track/railway_options.h"
#include "plugintypes/track/track_stack.h"

namespace maravel {
namespace {

constexpr float kStart = -100, kEnd = 100;
constexpr float kPieceLength = 25;
constexpr float kPierDepth = 20;
// A typo in a plugin can ask for a support every centimetre, 20,000 on the stretch shown and a tenth of a
// second a frame. Supports closer than this cannot be told apart in the preview: only every so many of them
// are drawn, each where it would stand.
constexpr float kMinSupportSpacing = 1;

float DrawnSupportSpacing(float spacing) {
  // In float, as the spacing is: 1 / 0.01f is 100, where in double it is a little over.
  return spacing * std::max(1.0f, std::ceil(kMinSupportSpacing / spacing));
}

TrackStack CurrentStack() { return {CurrentRailPlugin, CurrentTiePlugin, CurrentGirderPlugin}; }

// Calls `draw` with the x of each track.
template <class Draw>
void ForEachTrack(const TrackBundle& tracks, Draw draw) {
  for (int track = 0; track < tracks.trackNum; ++track) draw(tracks.OffsetOf(track));
}

void DrawTrack(const TrackStack& stack, float x) {
  stack.ResetPhases();
  for (float z = kStart; z < kEnd; z += kPieceLength) {
    TrackPiece forProfiles = TrackPiece::Straight({x, 0, z}, kPieceLength), forModels = forProfiles;
    stack.SweepPiece(forProfiles, SweepMode::Draw);
    stack.DrawIntervalModels(forModels);
  }
}

void DrawPiers(CPierPlugin& pier, float x) {
  const float spacing = DrawnSupportSpacing(pier.Info().interval);
  for (float z = kStart;; z += spacing) {
    pier.BuildPier({x, -CurrentStack().Height(), z}, kPierDepth);
    if (z > kEnd) return;
  }
}

// The centre line of a pole for several tracks has the wire's models, but no wire.
void DrawSpans(CLinePlugin& line, float x, bool withWire, const CPolePlugin* pole) {
  const LineInfo& info = line.Info();
  const float spacing =
      DrawnSupportSpacing(info.maxInterval);  // The wire runs straight through those left out.
  line.ResetPhases();
  for (float z = kStart;; z += spacing) {
    if (pole) pole->DrawModel({x, info.trolleyAlt + info.height, z});
    if (z >= kEnd) return;
    TrackPiece span = TrackPiece::Straight({x, info.trolleyAlt, z}, spacing);
    if (withWire) line.SweepPiece(span, SweepMode::Draw);
    line.DrawIntervalModels(span);
  }
}

// With no wire to give it a height, a pole, which hangs from the top of its mast, stands in view with its
// foot on the ground beside the track.
Vector3 StandingPlace(const CPolePlugin& pole) {
  const float ground = CurrentRailPlugin ? -CurrentRailPlugin->SurfaceAlt() : 0;
  const CMesh* const mesh = pole.Model().mesh.get();
  const float lowest = mesh ? mesh->Bounds().min.y * pole.Model().scale : 0;
  return {0, ground - lowest, kTrackPreviewFocus.z};
}

}  // namespace

void DrawTrackPreview() {
  if (!PreviewPluginSelected) return;
  Device->Change({.lighting = true});
  TrackStack stack = CurrentStack();
  ForEachTrack(CurrentRailwayOptions.Tracks(), [&](float x) { DrawTrack(stack, x); });
  stack.bundle = true;
  DrawTrack(stack, 0);
}

void DrawPierPreview() {
  CPierPlugin* pier = CurrentPierPlugin;
  if (!PreviewPluginSelected || !pier || !pier->Span().PlacesSupports()) return;
  Device->Change({.lighting = true});
  const TrackBundle rows = pier->Tracks().IsMultiple() ? TrackBundle{} : CurrentRailwayOptions.Tracks();
  ForEachTrack(rows, [&](float x) { DrawPiers(*pier, x); });
}

void DrawLinePolePreview() {
  CLinePlugin* line = CurrentLinePlugin;
  const CPolePlugin* pole = CurrentPolePlugin;
  if (!PreviewPluginSelected || (!line && !pole)) return;
  Device->Change({.lighting = true});
  if (!line) return pole->DrawModel(StandingPlace(*pole));
  if (!line->Span().PlacesSupports()) return;

  TrackBundle tracks = CurrentRailwayOptions.Tracks();
  const bool poleEachTrack = pole && !pole->Tracks().IsMultiple();
  if (pole && !poleEachTrack) {
    tracks = {std::min(tracks.trackNum, pole->Tracks().trackNum), pole->Tracks().trackInterval};
  }
  ForEachTrack(tracks, [&](float x) { DrawSpans(*line, x, true, poleEachTrack ? pole : nullptr); });
  if (!poleEachTrack) DrawSpans(*line, 0, false, pole);
}

}  // namespace maravel
