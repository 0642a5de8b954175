// Puts a train's axles on the track, one after the other from its leading end, as the spans under it are
// walked.
#pragma once

#include <span>

#include "layout/track/rail_visitor.h"
#include "layout/train/passage.h"

namespace maravel {

class CTrackSeeker final : public CRailVisitor {
 public:
  // The axles are in order from the front of the train, which leads unless `reverse` is set. The leading end
  // lies at `start`. There is at least one entry.
  CTrackSeeker(std::span<const CTrackPointEntry> axles, bool reverse, ScanPosition start)
      : axles_(axles), reverse_(reverse), start_(start) {}

  // The leading end, as seen from the rail way at hand: its distance is negative on all but the first.
  const ScanPosition& Start() const { return start_; }
  ScanPosition TrailingEnd() const { return {start_.railWay, start_.heading, PlaceOf(axles_.size() - 1)}; }
  void GoOn(CRailWay& next, int heading);

  bool IsDone() const { return placed_ == axles_.size(); }

  bool Accept(const RailSpan&) override { return !IsDone(); }
  void Visit(const RailSpan& span) override;

  // For a train that hangs over: lays the axles that lie before or beyond the rail way on a straight line.
  void LayBefore();
  void LayBeyond();

 private:
  const CTrackPointEntry& Entry(std::size_t n) const { return axles_[reverse_ ? axles_.size() - 1 - n : n]; }
  float PlaceOf(std::size_t n) const;
  void LayNext(Vector3 position, Vector3 walkDirection, Vector3 up);

  std::span<const CTrackPointEntry> axles_;
  bool reverse_;
  ScanPosition start_;
  std::size_t placed_ = 0;
};

}  // namespace maravel
