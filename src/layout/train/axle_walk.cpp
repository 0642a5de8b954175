/*
 * Lays the axles of a train group along the track from a start position, one rail way after
 * another, until the seeker has placed them all or the way is refused. Run alternates between
 * LayOnRailWay and PassConnector, which share the seeker's place and move it on. On a refusal the
 * result is empty, but connectors already passed still name the group as their user.
 */
#include <algorithm>

#include "layout/track/rail_connector.h"
#include "layout/track/rail_way.h"
#include "layout/train/track_seeker.h"
#include "layout/train/train_group.h"

namespace maravel {

class AxleWalk {
 public:
  AxleWalk(const CTrackSeeker& seeker, CTrainGroup& group, Laying laying)
      : seeker_(seeker), group_(group), running_(laying == Laying::Running) {}

  // It ends even on a ring, for it holds each connector that it passes.
  std::optional<ScanPosition> Run() {
    if (!IsEnterableBy(Way(), group_)) return std::nullopt;
    if (running_) seeker_.LayBefore();
    while (!seeker_.IsDone()) {
      if (!LayOnRailWay()) return std::nullopt;
      if (!seeker_.IsDone() && !PassConnector()) return std::nullopt;
    }
    return seeker_.TrailingEnd();
  }

 private:
  CRailWay& Way() const { return *seeker_.Start().railWay; }
  int Heading() const { return seeker_.Start().heading; }

  bool LayOnRailWay() {
    group_.Enter(Way());
    if (Way().IsWarp()) {
      group_.ArmCarFlags();
    } else {
      // Only a group that is not running is checked against the trains already on this rail way.
      if (!running_ && MeetsTrain()) return false;
      Way().WalkSpans(Heading() == 1, seeker_);
    }
    return true;
  }

  bool MeetsTrain() const {
    // Widened by the tolerance at both ends, so that a train that just touches counts as met.
    const float from = seeker_.Start().distance - kTrackTolerance;
    const float to = seeker_.TrailingEnd().distance + kTrackTolerance;
    return std::ranges::any_of(Way().groupEnds, [&](const CRailLocation* location) {
      const float at = seeker_.Start().CoordinateOf(*location);
      return at >= from && at <= to;
    });
  }

  bool PassConnector() {
    const CRailLink& link = Way().Link(Heading());
    CRailConnector& connector = *link.connector;
    // Laid from its other end, a train that stands at a barred connector may pass it by a rounding error.
    if (!CanPass(connector, group_)) return Overhang() <= kTrackTolerance && HangOver();

    connector.user = &group_;
    group_.pointList_.push_back(&connector);
    // Sets the point on the side of arrival to the track the group comes from.
    connector.trailPoint[link.side] = link.track;
    connector.side = link.side;

    const auto& slots = connector.Slots(1 - link.side);
    const int track = connector.trailPoint[1 - link.side];
    // The point on the far side chooses the track, unless its slot is empty: set to 1 with only
    // slot 0 filled, it leads to slot 0. With both empty the track ends here.
    const CRailEndRef& next = slots[track].railWay ? slots[track] : slots[1 - track];
    if (!next.railWay) return HangOver();
    // Entering at end 0 means heading for end 1, and the reverse.
    seeker_.GoOn(*next.railWay, 1 - next.end);
    return true;
  }

  // How far the group reaches past the end: a trailing end at 20.5 on a rail way of 20 gives 0.5.
  float Overhang() const { return seeker_.TrailingEnd().distance - Way().GetLength(); }

  // A running group may stand out beyond the end of the track; any other laying fails here.
  bool HangOver() {
    if (running_) seeker_.LayBeyond();
    return running_;
  }

  CTrackSeeker seeker_;
  CTrainGroup& group_;
  bool running_;
};

std::optional<ScanPosition> MoveAlong(ScanPosition start, std::span<const CTrackPointEntry> axles,
                                      bool reverse, CTrainGroup& group, Laying laying) {
  return AxleWalk(CTrackSeeker(axles, reverse, start), group, laying).Run();
}

}  // namespace maravel
