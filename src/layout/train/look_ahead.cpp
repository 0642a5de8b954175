#include <algorithm>

#include "layout/frame_state.h"
#include "layout/track/rail_connector.h"
#include "layout/track/rail_way.h"
#include "layout/train/passage.h"
#include "layout/train/train_group.h"

namespace maravel {
namespace {

// The track on the far side of a point that is its left-hand (0) or right-hand (1) branch.
int TrackOfBranch(const CRailConnector& point, int farSide, int branch) {
  const Vector3 right = point.GetOrientedFrame(farSide == 0).right;
  const auto rightness = [&](int track) {
    const CRailEndRef& slot = point.Slot(farSide, track);
    return Dot(right, Normalize(slot.railWay->ProbeDirection(slot.end)));
  };
  return rightness(1) < rightness(0) ? 1 - branch : branch;
}

}  // namespace

class LookAhead {
 public:
  LookAhead(ScanPosition start, float distance, CTrainGroup& group, Scan scan)
      : start_(start), distance_(distance), group_(group), reserving_(scan == Scan::Reserve) {}

  ScanResult Run() {
    if (!std::isfinite(Target())) return EndAt(start_.distance, Obstacle::Blocked);
    for (int passed = 0; passed < kMostConnectors; ++passed) {
      if (reserving_) TellGroup();
      if (!Way().IsWarp()) {
        if (const CRailLocation* const other = NearestTrain()) {
          return EndAt(start_.CoordinateOf(*other), Obstacle::Blocked, other);
        }
        if (Target() <= Way().GetLength()) return {Obstacle::None, At(Target()), distance_};
      }
      if (!CanPass(Way().Connector(start_.heading), group_))
        return EndAt(Way().GetLength(), Obstacle::Blocked);
      if (!CrossConnector()) return EndAt(Way().GetLength(), Obstacle::TrackEnd);
    }
    return EndAt(0, Obstacle::Blocked);
  }

 private:
  CRailWay& Way() const { return *start_.railWay; }
  float Target() const { return start_.distance + distance_; }
  ScanPosition At(float coordinate) const { return {start_.railWay, start_.heading, coordinate}; }

  // An obstacle may lie a hair behind the start, but that must not set the train running backward.
  ScanResult EndAt(float coordinate, Obstacle obstacle, const CRailLocation* blocker = nullptr) const {
    return {obstacle, At(coordinate), std::max(coordinate - start_.distance, 0.0f), blocker};
  }

  // The distance is to where the platform begins, which is before the rail way at hand when the front is on
  // the platform already.
  void TellGroup() {
    group_.Enter(Way());
    if (!Way().platform) return;
    const float distance = -start_.distance - PlatformBehind(Way(), start_.heading);
    group_.ApproachPlatform(*Way().platform, distance, start_.heading != 0);
  }

  // Another train's look-ahead counts as part of it: that is what keeps two from meeting head on at speed.
  const CRailLocation* NearestTrain() const {
    const CRailLocation* nearest = nullptr;
    float nearestAt = 0;
    for (const CRailLocation* const location : Way().groupEnds) {
      const float at = start_.CoordinateOf(*location);
      const bool inReach = at >= start_.distance - kTrackTolerance && at <= Target() + kTrackTolerance;
      if (location->group == &group_ || !inReach || (nearest && at >= nearestAt)) continue;
      nearest = location;
      nearestAt = at;
    }
    return nearest;
  }

  // False at the end of the track.
  bool CrossConnector() {
    const CRailLink& link = Way().Link(start_.heading);
    CRailConnector& connector = *link.connector;
    const bool decideAfresh = ManualControlActive || (reserving_ && !group_.AddToSeekList(connector));
    connector.trailPoint[link.side] = link.track;

    const int farSide = 1 - link.side;
    if (connector.LinkCount(farSide) == 0) return false;
    const int track = ChooseTrack(connector, farSide, decideAfresh);
    connector.side = farSide;
    connector.trailPoint[farSide] = track;

    const CRailEndRef& next = connector.Slot(farSide, track);
    start_ = {next.railWay, 1 - next.end, start_.distance - Way().GetLength()};
    return true;
  }

  int ChooseTrack(CRailConnector& connector, int farSide, bool decideAfresh) const {
    if (connector.LinkCount(farSide) == 1) return connector.Slot(farSide, 0).railWay ? 0 : 1;
    if (!decideAfresh) return connector.trailPoint[farSide];
    const int branch =
        ManualControlActive ? connector.PointState() : connector.pointInst.Take(&group_).Choose();
    return TrackOfBranch(connector, farSide, branch);
  }

  ScanPosition start_;  // As seen from the rail way at hand: its distance is negative on all but the first.
  float distance_;
  CTrainGroup& group_;
  bool reserving_;
};

ScanResult ScanAhead(ScanPosition start, float distance, CTrainGroup& group, Scan scan) {
  return LookAhead(start, distance, group, scan).Run();
}

}  // namespace maravel
