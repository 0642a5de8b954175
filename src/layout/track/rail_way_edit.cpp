// Cutting a rail way in two, and moving its ends from one connector to another.
#include <algorithm>

#include "layout/scene/platform.h"
#include "layout/track/rail_location.h"
#include "layout/track/track_network.h"
#include "layout/track/track_observer.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"

namespace maravel {
namespace {

// Leaves the frames before `first` and returns the others. Both rows meet at `cut`, which the first row
// already ends with if `onFrame`.
std::vector<CSplitter> CutFrames(std::vector<CSplitter>& frames, std::size_t first, CSplitter cut,
                                 bool onFrame) {
  const auto boundary = frames.begin() + static_cast<std::ptrdiff_t>(first);
  std::vector<CSplitter> rest{cut};
  rest.insert(rest.end(), boundary, frames.end());
  cut.flags = boundary->flags;
  frames.erase(boundary, frames.end());
  if (!onFrame) frames.push_back(cut);
  return rest;
}

// Takes out the links that lie beyond a cut, and counts them from there.
template <class Link, class IsBeyond>
std::vector<Link> CutLinks(std::vector<Link>& links, float cutAt, IsBeyond isBeyond) {
  std::ranges::stable_sort(links, {}, &Link::pos);
  const auto boundary = std::ranges::find_if(links, isBeyond);
  std::vector<Link> rest(boundary, links.end());
  links.erase(boundary, links.end());
  for (Link& link : rest) link.pos -= cutAt;
  return rest;
}

// A node at the cut itself goes with the half that lies behind it.
void FollowCut(CTrackNode& node, CRailWay& first, CRailWay& second) {
  const Vector3 pos = node.frame.pos;
  const bool onFirst =
      pos == first.Connector(1).Pos() ? node.end == 1 : first.DistanceTo(pos) <= second.DistanceTo(pos);
  node.railWay = onFirst ? &first : &second;
  node.span = node.railWay->NearestSpan(pos);
}

}  // namespace

CRailLink CRailWay::Split(CTrackNode node, std::span<CTrackNode* const> pending) {
  const Vector3 pos = node.frame.pos;
  const int ahead = node.end, behind = 1 - node.end;
  if (IsAtEnd(ahead, pos)) return Connector(ahead).FreeLink(1 - links_[ahead].side);
  if (IsAtEnd(behind, pos)) return Connector(behind).FreeLink(links_[behind].side);

  CRailWay& second = Cut(node.frame.Oriented(ahead == 0), NearestSpan(pos));
  for (CTrackNode* other : pending) {
    if (other->railWay == this) FollowCut(*other, *this, second);
  }
  return Connector(1).FreeLink(ahead);
}

void CRailWay::SplitAtSelection() {
  for (CRailWay* way = this;;) {
    const std::vector<CSplitter>& frames = way->frames_;
    const auto differ = [](const CSplitter& a, const CSplitter& b) {
      return (a.flags ^ b.flags) & kSelected;
    };
    const auto boundary = std::adjacent_find(frames.begin() + 1, frames.end(), differ);
    if (boundary == frames.end()) return;
    way = &way->Cut(boundary->Oriented(false), static_cast<std::size_t>(boundary - frames.begin()));
  }
}

// `at` faces end 1, and lies in the span but not at either end of the rail way.
CRailWay& CRailWay::Cut(const CSplitter& at, std::size_t span) {
  CRailConnector& connector = network_->AddConnector(at.pos, at.dir);
  connector.SetCantFromUp(at.up);
  const CRailLink farLink = links_[1];
  MoveEnd(1, connector.FreeLink(0));
  CRailWay& second = network_->AddRailWay(connector.FreeLink(1), farLink, plugins_, bundle_);
  second.standInNames_ = standInNames_;
  second.railBlock_ = railBlock_;
  second.speedLimit_ = speedLimit_;
  second.platform = platform;

  const float pierStart = PierStart();
  HandOverFrames(second, span);
  HandOverFittings(second, pierStart);
  HandOverGroupEnds(second);
  if (platform) platform->InsertRailAfter(*this, second);
  ForgetPicks();
  TrackObserver::NotifyAll(&TrackObserver::OnRailWaySplit, *this, second);
  return second;
}

void CRailWay::HandOverFrames(CRailWay& second, std::size_t span) {
  const CSplitter& cut = Connector(1).Frame();
  const std::size_t first = frames_[span].pos == cut.pos ? span + 1 : span;
  const Vector3 before = frames_[first - 1].pos;
  const bool onFrame = before == cut.pos;
  if (IsMoving()) {
    const float t =
        onFrame ? 0 : std::min(Distance(before, cut.pos) / Distance(before, frames_[first].pos), 1.0f);
    const CSplitter savedCut = savedFrames_[first].Interpolate(savedFrames_[first - 1], t);
    second.savedFrames_ = CutFrames(savedFrames_, first, savedCut, onFrame);
  }
  second.SetFrames(CutFrames(frames_, first, cut, onFrame));
  MeasureFrames();
}

// Each half keeps the spacing of the whole: the second one starts where the first now leaves the plugins.
void CRailWay::HandOverFittings(CRailWay& second, float pierStart) {
  second.poleLinks_ =
      CutLinks(poleLinks_, length_, [&](const CRailPoleLink& link) { return link.pos >= length_; });
  // A pier link's position includes the counter's start, so only the pier itself tells where it stands.
  second.pierLinks_ = CutLinks(pierLinks_, length_, [&](const CPierLink& link) {
    return second.DistanceTo(link.pier->JointPos()) <= DistanceTo(link.pier->JointPos());
  });
  pierPos_ = PierPosFrom(pierStart);
  UpdateMapV(true);
  second.TakePhases();
  if (plugins_.pier) second.pierPos_ = second.PierPosFrom(plugins_.pier->Span().distance);
  // Without a pole in the first half the wire that reaches the second began where the whole one's did, and
  // the plugin was not brought to any state.
  if (plugins_.line && poleLinks_.empty()) {
    second.lineMapV_ = lineMapV_;
  } else if (plugins_.line) {
    plugins_.line->SavePhases(second.lineMapV_);
  }
}

void CRailWay::HandOverGroupEnds(CRailWay& second) {
  for (CRailLocation* location : std::exchange(groupEnds, {})) {
    const bool fromEnd0 = location->end == 0;
    const bool moves = fromEnd0 ? location->distance > length_ : location->distance < second.length_;
    if (moves && fromEnd0) location->distance -= length_;
    if (!moves && !fromEnd0) location->distance -= second.length_;
    location->railWay = moves ? &second : this;
    location->railWay->groupEnds.push_back(location);
  }
}

bool CRailWay::LeadsTo(int end, const CRailWay& other) const {
  return FarSlots(end)[0].railWay == &other || FarSlots(end)[1].railWay == &other;
}

bool CRailWay::MayRelink(int end, const CRailWay& other, int otherEnd) const {
  const bool sameEnd = this == &other && end == otherEnd;
  return !sameEnd && !LeadsTo(end, other) && !Connector(end).user && !other.Connector(otherEnd).user;
}

// A new connector where that end lies, facing away from the rail way.
CRailConnector& CRailWay::CopyConnector(int end) const {
  const CSplitter frame = Connector(end).GetOrientedFrame(links_[end].side == 1);
  CRailConnector& copy = network_->AddConnector(frame.pos, frame.dir);
  copy.SetCantFromUp(frame.up);
  return copy;
}

bool CRailWay::JoinEnds(int end, CRailWay& other, int otherEnd) {
  if (!MayRelink(end, other, otherEnd)) return false;
  CRailConnector& joint = CopyConnector(end);
  MoveEnd(end, joint.FreeLink(0));
  other.MoveEnd(otherEnd, joint.FreeLink(1));
  return network_->PurgeConnectors();
}

bool CRailWay::BranchEnd(int end, CRailWay& other, int otherEnd) {
  const CRailLink slot = Connector(end).FreeLink(1 - links_[end].side);
  if (!slot.connector || !MayRelink(end, other, otherEnd)) return false;
  other.MoveEnd(otherEnd, slot);
  return network_->PurgeConnectors();
}

bool CRailWay::DetachEnd(int end) {
  if (Connector(end).LinkCount(1 - links_[end].side) == 0 || Connector(end).user) return false;
  MoveEnd(end, CopyConnector(end).FreeLink(0));
  return network_->PurgeConnectors();
}

void CRailWay::Retire() {
  TrackObserver::NotifyAll(&TrackObserver::OnRailWayDeleted, *this);
  if (platform) platform->RemoveRail(*this);
  UnlinkEnd(0);
  UnlinkEnd(1);
}

}  // namespace maravel
