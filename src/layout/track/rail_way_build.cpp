// Finishing a new rail way, and carrying the plugins' running state from one rail way to the next.
#include "layout/track/curve_sweeper.h"
#include "layout/track/line.h"
#include "layout/track/pole.h"
#include "layout/track/rail_connector.h"
#include "layout/track/rail_way.h"
#include "layout/track/section_sweeper.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/rail_plugin.h"

namespace maravel {
namespace {

void TakeAndAdvance(CProfilePlugin* plugin, std::vector<float>& phases, float length) {
  if (!plugin) return;
  plugin->SavePhases(phases);
  plugin->AdvancePhases(length);
}

void Add(SpacingSum& sum, float position, float length) {
  sum = {sum.position + position, sum.length + length, sum.count + 1};
}

}  // namespace

void CRailWay::BuildFrames() {
  const auto endOf = [&](int end) {
    const bool reversed = links_[end].side == end;
    const CRailConnector& connector = Connector(end);
    return CantedFrame{connector.GetOrientedFrame(reversed), reversed ? -connector.Cant() : connector.Cant()};
  };
  SetFrames(SweepCurve(endOf(0), endOf(1), plugins_.rail));
  TakePhases();
}

void CRailWay::BuildFittings(TrackBuildState& state) {
  // Each rail way starts where the one before it left the plugins, so that track laid on from it continues.
  if (plugins_.pier) {
    SpanCounter& piers = plugins_.pier->Span();
    if (piers.distance < 0) piers.Advance(0);
    pierPos_ = piers.distance;
  }
  if (plugins_.line) plugins_.line->SavePhases(lineMapV_);
  CRailSectionSweeper sweeper(*this, state);
  WalkSpans(true, sweeper);
}

void CRailWay::TakePhases() {
  TakeAndAdvance(plugins_.rail, railMapV_, length_);
  TakeAndAdvance(plugins_.tie, tieMapV_, length_);
  TakeAndAdvance(plugins_.girder, girderMapV_, length_);
}

void CRailWay::RestorePhases() const {
  if (plugins_.rail) plugins_.rail->RestorePhases(railMapV_);
  if (plugins_.tie) plugins_.tie->RestorePhases(tieMapV_);
  if (plugins_.girder) plugins_.girder->RestorePhases(girderMapV_);
}

void CRailWay::UpdateMapV(bool forward) const {
  if (forward) {
    RestorePhases();
    for (CProfilePlugin* layer :
         std::array<CProfilePlugin*, 3>{plugins_.rail, plugins_.tie, plugins_.girder}) {
      if (layer) layer->AdvancePhases(length_);
    }
  } else {
    Stack().ResetPhases();
  }

  SpacingSum piers, poles;
  SumMapV(forward, piers, poles);
  if (piers.count > 0) piers.Resume(plugins_.pier->Span());
  if (poles.count > 0) {
    // The wire goes on from the pole at that end with the phases that it has there. Its own spans need not
    // begin at its first pole: after a cut, or in a chain, the first comes from the pole before.
    plugins_.line->RestorePhases(lineMapV_);
    if (const CLine* wire = WireInto(forward ? poleLinks_.back() : poleLinks_.front())) wire->RunOnPhases();
    poles.Resume(plugins_.line->Span());
  }
}

// The span of its own wire that ends at that pole.
const CLine* CRailWay::WireInto(const CRailPoleLink& link) const {
  for (const CLine* wire : link.pole->Lines()) {
    const CPoleLink& end = wire->Links()[1];
    if (end.pole == link.pole && end.arm == link.arm && wire->Plugin() == plugins_.line) return wire;
  }
  return nullptr;
}

// For each plugin, the counter where the rail way begins when it is walked toward the end that track goes on
// from, and the length that it then runs over.
void CRailWay::SumMapV(bool forward, SpacingSum& piers, SpacingSum& poles) const {
  if (plugins_.pier) Add(piers, forward ? PierStart() : length_ - PierStart(), length_);
  if (plugins_.line && !poleLinks_.empty())
    Add(poles, forward ? poleLinks_.back().pos : length_ - poleLinks_.front().pos, length_);
}

void SpacingSum::Resume(SpanCounter& counter) const {
  counter.distance = 0;
  if (count == 0) return;
  counter.distance = position / static_cast<float>(count);
  counter.Advance(length / static_cast<float>(count));
}

CPoleLink CRailWay::GetEndPoleLink(bool last) const {
  if (!plugins_.line || poleLinks_.empty()) return {};
  const CRailPoleLink& link = last ? poleLinks_.back() : poleLinks_.front();
  return {last, link.arm, link.pole};
}

}  // namespace maravel
