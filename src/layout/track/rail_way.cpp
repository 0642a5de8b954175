// A rail way's links and geometry, and the walks along it.
#include "layout/track/rail_way.h"

#include <algorithm>

#include "layout/track/rail_visitor.h"
#include "layout/track/track_network.h"

namespace maravel {
namespace {

constexpr float kProbeLength = 5;
constexpr float kStepLength = 4;
constexpr int kMaxStepsPerSpan = 1000;  // Our own spans are at most 100 m long, but a file's can be anything.

float DistanceToChord(Vector3 point, Vector3 from, Vector3 to) {
  // A chord of no length gives NaN here, which fails the test below, so the distance is to `from`.
  // Past the far end, say at t = 1.5, it is held at 1.
  const float t = Dot(point - from, to - from) / LengthSquared(to - from);
  return Distance(point, t > 0 ? Lerp(from, to, std::min(t, 1.0f)) : from);
}

// Hands a visitor the spans that it is given in steps.
class StepCutter final : public CRailVisitor {
 public:
  explicit StepCutter(CRailVisitor& visitor) : visitor_(visitor) {}

  bool Accept(const RailSpan&) override { return accepted_; }

  void Visit(const RailSpan& span) override {
    // A 12 m span gives three steps of 4 m, a 1 m span a single step, and a 9000 m span 1000 steps
    // of 9 m.
    const int count = std::clamp(ToInt(span.length / kStepLength), 1, kMaxStepsPerSpan);
    RailSpan step = span;
    step.length = span.length / static_cast<float>(count);
    for (int i = 1; i <= count; ++i) {
      // The last step takes the span's own end, so that no rounding leaves a gap before the next
      // span.
      step.b =
          i == count ? span.b : span.b.Interpolate(span.a, static_cast<float>(i) / static_cast<float>(count));
      step.ends = {span.ends.first && i == 1, span.ends.last && i == count};
      accepted_ = visitor_.Accept(step);
      if (!accepted_) return;
      visitor_.Visit(step);
      step.a = step.b;
      step.distance += step.length;
    }
  }

  bool Accepted() const { return accepted_; }

 private:
  CRailVisitor& visitor_;
  bool accepted_ = true;
};

}  // namespace

CRailWay::CRailWay(TrackNetwork* network, const CRailLink& link0, const CRailLink& link1,
                   const TrackPlugins& plugins, std::optional<TrackBundle> bundle)
    : network_(network), plugins_(plugins), bundle_(bundle) {
  LinkEnd(0, link0);
  LinkEnd(1, link1);
}

CRailWay::~CRailWay() { ForgetPicks(); }

void CRailWay::ForgetPicks() const {
  if (RailScreenPick.found.railWay == this) RailScreenPick.Clear();
  if (RailWorldPick.found.railWay == this) RailWorldPick.Clear();
  if (WarpPick.found.railWay == this) WarpPick.Clear();
}

CScene* CRailWay::GetScene() const { return network_ ? &network_->Scene() : nullptr; }

// The last span speaks for the whole rail way, so the frames must be built unless it is a warp.
bool CRailWay::IsSelected() const { return (IsWarp() ? warpFlags_ : frames_.back().flags) & kSelected; }

bool CRailWay::SetRailBlock(std::string_view name) {
  if (!TakesSettings()) return false;
  railBlock_ = name;
  return true;
}

bool CRailWay::SetSpeedLimit(int limit) {
  if (!TakesSettings()) return false;
  speedLimit_ = std::max(limit, kNoSpeedLimit);
  return true;
}

void CRailWay::LinkEnd(int end, const CRailLink& link) {
  links_[end] = link;
  link.connector->slots_[link.side][link.track] = {end, this};
}

// `links_[end]` stays as it was, so the connector can still be reached until LinkEnd replaces it.
void CRailWay::UnlinkEnd(int end) { Connector(end).slots_[links_[end].side][links_[end].track] = {}; }

void CRailWay::MoveEnd(int end, const CRailLink& link) {
  // Must come first: it finds the old slot through `links_[end]`, which LinkEnd overwrites.
  UnlinkEnd(end);
  LinkEnd(end, link);
}

const std::array<CRailEndRef, 2>& CRailWay::FarSlots(int end) const {
  return Connector(end).Slots(1 - links_[end].side);
}

// A station may join rail ways that do not quite meet, so the last frame and the connector can differ.
bool CRailWay::IsAtEnd(int end, Vector3 pos) const {
  return pos == Connector(end).Pos() ||
         (!frames_.empty() && pos == (end ? frames_.back() : frames_.front()).pos);
}

bool CRailWay::IsOpenAt(int end, Vector3 pos) const {
  // Anywhere but at an end the track can be cut. At an end, one plain rail way across leaves a
  // slot free, while two, or a warp, close it.
  if (!IsAtEnd(end, pos)) return true;
  const auto& [first, second] = FarSlots(end);
  const auto holdsWarp = [](const CRailEndRef& slot) { return slot.railWay && slot.railWay->IsWarp(); };
  return !holdsWarp(first) && !holdsWarp(second) && !(first.railWay && second.railWay);
}

// Seekers are listed in `groupEnds` as well, so a train's look-ahead alone is enough.
bool CRailWay::IsInUse() const { return !groupEnds.empty() || Connector(0).user || Connector(1).user; }

void CRailWay::SetFrames(std::vector<CSplitter> frames) {
  frames_ = std::move(frames);
  MeasureFrames();
}

void CRailWay::MeasureFrames() {
  // Straight distances between frames are summed, the same that WalkSpans gives as span lengths.
  // Without frames the old bounds stay.
  length_ = 0;
  if (frames_.empty()) return;
  bounds_ = Box::Around(frames_.front().pos);
  for (std::size_t i = 1; i < frames_.size(); ++i) {
    length_ += Distance(frames_[i - 1].pos, frames_[i].pos);
    bounds_.Include(frames_[i].pos);
  }
}

Vector3 CRailWay::ProbeDirection(int end) const {
  if (frames_.empty()) return {};
  const auto nth = [&](std::size_t n) { return frames_[end ? frames_.size() - 1 - n : n].pos; };
  std::size_t n = 0;
  // With frames 3 m apart it stops at the second one in, 6 m from the end; a rail way shorter than
  // 5 m gives its far end.
  for (float walked = 0; walked < kProbeLength && n + 1 < frames_.size(); ++n)
    walked += Distance(nth(n), nth(n + 1));
  return nth(n) - nth(0);
}

std::size_t CRailWay::NearestSpan(Vector3 point) const {
  // Span 1 is the answer even when nothing is compared, so DistanceTo needs at least two frames.
  std::size_t nearest = 1;
  float least = std::numeric_limits<float>::infinity();
  for (std::size_t span = 1; span < frames_.size(); ++span) {
    const float distance = DistanceToChord(point, frames_[span - 1].pos, frames_[span].pos);
    if (distance < least) {
      least = distance;
      nearest = span;
    }
  }
  return nearest;
}

float CRailWay::DistanceTo(Vector3 point) const {
  const std::size_t span = NearestSpan(point);
  return DistanceToChord(point, frames_[span - 1].pos, frames_[span].pos);
}

CTrackNode CRailWay::EndNode(int end) {
  return {end, 0, Connector(end).GetOrientedFrame(links_[end].side == 1), this, end ? frames_.size() - 1 : 1};
}

bool CRailWay::WalkSpans(bool forward, CRailVisitor& visitor) const {
  RailSpan span;
  for (std::size_t n = 1; n < frames_.size(); ++n) {
    // Backward with four frames, n = 1 takes index 3 and runs from frame 3 to frame 2, so a span
    // finds the same flags in both directions.
    span.index = forward ? n : frames_.size() - n;
    span.a = frames_[span.index - (forward ? 1 : 0)].Oriented(!forward);
    span.b = frames_[span.index - (forward ? 0 : 1)].Oriented(!forward);
    span.length = Distance(span.a.pos, span.b.pos);
    span.ends = {n == 1, n + 1 == frames_.size()};
    if (!visitor.Accept(span)) return false;
    visitor.Visit(span);
    span.distance += span.length;
  }
  return true;
}

bool CRailWay::WalkSteps(bool forward, CRailVisitor& visitor) const {
  StepCutter cutter(visitor);
  WalkSpans(forward, cutter);
  // WalkSpans learns of a refused step only when it offers the next span, so a refusal within the
  // last span would not show in its own result.
  return cutter.Accepted();
}

void CRailWay::SetSavedSplits(bool keep) { savedFrames_ = keep ? frames_ : std::vector<CSplitter>{}; }

void CRailWay::FollowSavedSplits(const Matrix4& partToWorld) {
  if (!IsMoving()) return;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    // Starting from the saved frames each time keeps rounding from adding up, but the flags must
    // be the live ones, as the saved copy has those of an earlier moment.
    const unsigned flags = frames_[i].flags;
    frames_[i] = savedFrames_[i].Transformed(partToWorld);
    frames_[i].flags = flags;
  }
  MeasureFrames();
  // Connectors face from side 0 to side 1, so the frame of an end 0 on side 0 must be turned
  // round. Their stored cant is not changed.
  Connector(0).MoveTo(frames_.front().Oriented(links_[0].side == 0));
  Connector(1).MoveTo(frames_.back().Oriented(links_[1].side == 1));
}

}  // namespace maravel
