/*
 * Passes one piece through the layers that are present, in the order rail, tie, girder. The layers
 * move the piece's frames as they go, so the order matters, and a second pass over the same
 * stretch needs a fresh copy of the piece.
 */
#include "plugintypes/track/track_stack.h"

#include <array>

#include "plugintypes/track/rail_plugin.h"

namespace maravel {
namespace {

template <class Action>
void ForEachLayer(const TrackStack& stack, Action action) {
  for (LayerPlugin* layer : std::array<LayerPlugin*, 3>{stack.rail, stack.tie, stack.girder}) {
    if (layer) action(*layer);
  }
}

// On a single track this admits rails, ties and a girder for one; on the centre line, only a
// girder for several.
bool Shows(const TrackStack& stack, const LayerPlugin& layer) {
  const bool servesSeveral = &layer == stack.girder && stack.girder->Tracks().IsMultiple();
  return servesSeveral == stack.bundle;
}

// A layer that does not show still takes its room.
template <class Lay>
void LayEach(const TrackStack& stack, TrackPiece& piece, Lay lay) {
  ForEachLayer(stack, [&](LayerPlugin& layer) {
    if (Shows(stack, layer)) return lay(layer);
    layer.ApplyCantLift(piece);
    layer.LowerFrames(piece);
  });
}

}  // namespace

void TrackStack::ResetPhases() const {
  ForEachLayer(*this, [](LayerPlugin& layer) { layer.ResetPhases(); });
}

void TrackStack::SweepPiece(TrackPiece& piece, SweepMode mode) const {
  LayEach(*this, piece, [&](LayerPlugin& layer) { layer.SweepPiece(piece, mode); });
}

void TrackStack::DrawIntervalModels(TrackPiece& piece, RunEnds ends, const Material* material) const {
  LayEach(*this, piece, [&](LayerPlugin& layer) { layer.DrawIntervalModels(piece, ends, material); });
}

bool TrackStack::MayShowAlong(const Box& box) const {
  // The margin grows on the way down, by hidden layers too: with a gauge of 1 and a rail height of
  // 0.2, the ties are tested with 1.2. Hence the walk goes on after a layer has been found to
  // show.
  float shift = rail ? std::abs(rail->Gauge()) : 0;  // The most that cant and the layers above move a frame.
  bool mayShow = false;
  ForEachLayer(*this, [&](const LayerPlugin& layer) {
    const Vector3 margin{shift, shift, shift};
    mayShow = mayShow || (Shows(*this, layer) && layer.MayShowAlong({box.min - margin, box.max + margin}));
    shift += std::abs(layer.Height());
  });
  return mayShow;
}

float TrackStack::Height() const {
  float height = 0;
  ForEachLayer(*this, [&](const LayerPlugin& layer) { height += layer.Height(); });
  return height;
}

void TrackStack::ApplyHeight(SectionFrame& frame, Vector3 forward) const {
  ForEachLayer(*this, [&](const LayerPlugin& layer) { layer.ApplyHeight(frame, forward); });
}

}  // namespace maravel
