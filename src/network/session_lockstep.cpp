/*
 * Decides how far this member may step the simulation and which user events belong to which frame.
 * User actions wait in the outgoing queues until SendSyncMessage announces a later tick and sends
 * them along. Announcements come back through OnSync into each runner's pending queue,
 * UpdateSyncClock takes the lowest announced tick as the confirmed one, and ApplyNetEvents applies
 * the events on reaching their frame. Nothing is announced until the run has begun, a layout is
 * loaded and this member is present.
 */
#include "network/session_lockstep.h"

#include <algorithm>

#include "layout/object_ids.h"
#include "layout/simulation_settings.h"
#include "network/chat_log.h"
#include "network/peer.h"

namespace maravel {
namespace {

// A replaced event keeps its place in the queue, so changing something again does not send it to
// the back.
template <class Event>
void ReplaceOrAppend(std::deque<Event>& queue, const Event& event, auto isReplaced) {
  const auto found = std::ranges::find_if(queue, isReplaced);
  if (found == queue.end()) {
    queue.push_back(event);
  } else {
    *found = event;
  }
}

template <class Event>
Event TakeOldest(std::deque<Event>& queue) {
  // An empty queue gives a default event, which fills that slot of the message.
  if (queue.empty()) return {};
  const Event oldest = queue.front();
  queue.pop_front();
  return oldest;
}

}  // namespace

void SessionLockstep::SetInterval(int frames) {
  if (!running_ && frames >= kMinSyncInterval && frames <= kMaxSyncInterval) interval_ = frames;
}

bool SessionLockstep::AdoptLayout(const std::function<bool()>& load) {
  // Events name objects by id, so numbering starts over before each load.
  ResetObjectIdCounter();
  // HasLayout has to be true while the load itself runs, although hasLayout_ is not set until its
  // result is known.
  adopting_ = true;
  hasLayout_ = load();
  adopting_ = false;
  outgoing_ = {};  // Whatever was queued names objects of the old layout.
  return hasLayout_;
}

void SessionLockstep::OnMemberList(const MemberTable& members) {
  // The set of runners is fixed once the run begins. Later lists can only mark a runner as gone or
  // raise its tick.
  if (!running_) {
    runners_.clear();
    for (const CNetMember& member : members) runners_.push_back({.id = member.id});
  }
  for (Runner& runner : runners_) {
    const auto member = std::ranges::find(members, runner.id, &CNetMember::id);
    if (member == members.end()) {
      runner.present = false;
    } else {
      // The tick never goes back: if the list says 20 and 30 has already arrived here, it stays
      // 30.
      runner.lastTick = std::max(runner.lastTick, member->lastTick);
    }
  }
}

void SessionLockstep::OnSync(PlayerId sender, const MsgSync& sync) {
  Runner* const runner = FindPresent(sender);
  // Some members may be past a tick that is not new, and others not.
  if (!running_ || !runner || sync.tick <= runner->lastTick) return;
  runner->speedFactor = sync.speedFactor;
  runner->lastTick = sync.tick;
  // Only rising ticks get this far, so the queue is in tick order and ApplyNetEvents need look
  // only at its front.
  runner->pending.push_back(sync);
}

void SessionLockstep::OnPause(PlayerId sender) {
  if (Runner* const runner = FindPresent(sender)) runner->speedFactor = 0;
}

bool SessionLockstep::MayAnnounce() const {
  const auto self = std::ranges::find(runners_, NetGetLocalId(), &Runner::id);
  return running_ && hasLayout_ && self != runners_.end() && self->present;
}

SessionLockstep::Runner* SessionLockstep::FindPresent(PlayerId id) {
  const auto runner = std::ranges::find(runners_, id, &Runner::id);
  return runner != runners_.end() && runner->present ? &*runner : nullptr;
}

void SessionLockstep::Describe(CNetMember& member) const {
  const auto runner = std::ranges::find(runners_, member.id, &Runner::id);
  if (runner == runners_.end()) return;
  member.lastTick = runner->lastTick;
  member.speedFactor = runner->speedFactor;
}

std::vector<PlayerId> SessionLockstep::AwaitedAt(int frame) const {
  std::vector<PlayerId> awaited;
  // All ticks start at 0, so without this exception everybody would be awaited at frame 0.
  if (!MayAnnounce() || frame == 0) return awaited;
  for (const Runner& runner : runners_) {
    // An announced tick of 20 allows frame 19 but not frame 20, hence the equality.
    if (runner.present && runner.lastTick <= frame) awaited.push_back(runner.id);
  }
  return awaited;
}

void SessionLockstep::UpdateSyncClock() {
  if (!MayAnnounce()) return;
  std::optional<int> lowest;
  for (const Runner& runner : runners_) {
    // With ticks 30, 20 and 40 the result is 20. Members who have left are passed over, or their
    // last tick would hold the others back for good.
    if (runner.present) lowest = std::min(lowest.value_or(runner.lastTick), runner.lastTick);
  }
  confirmedTick_ = std::max(confirmedTick_, lowest.value_or(0));

  const int speedFactor = CurrentSimulation.GetSpeedFactor();
  // Sent only on the change from moving to stopped. A resumed speed travels with the next sync
  // message.
  if (previousSpeedFactor_ != 0 && speedFactor == 0) SendMessage(kAllPlayers, MsgPause{});
  previousSpeedFactor_ = speedFactor;
}

void SessionLockstep::SendSyncMessage(int frame) {
  // With an interval of 10, calls at frame 0 announce 10 and then 20; the next announcement, 30,
  // waits for frame 10. Each message takes at most one event from each queue, and the rest wait
  // for later ones.
  if (!MayAnnounce() || nextTick_ > frame + interval_) return;
  nextTick_ += interval_;
  const NetEvents events{FindMovedLever(), TakeOldest(outgoing_.switches), TakeOldest(outgoing_.points),
                         TakeOldest(outgoing_.trainControls), TakeOldest(outgoing_.couples)};
  SendMessage(kAllPlayers, MsgSync{CurrentSimulation.GetSpeedFactor(), nextTick_, events});
}

void SessionLockstep::ApplyNetEvents(int frame) {
  // Every member must apply a frame's events in the same order. Here the last runner comes first,
  // and those who have left still take their turn.
  for (auto runner = runners_.rbegin(); runner != runners_.rend(); ++runner) {
    while (!runner->pending.empty() && runner->pending.front().tick <= frame) {
      const MsgSync sync = TakeOldest(runner->pending);
      // An announcement for an earlier frame is taken off the queue without being applied.
      if (sync.tick == frame) ApplyEvents(sync.events, runner->id == NetGetLocalId());
    }
  }
}

void SessionLockstep::QueueSwitchChange(int id, int value) {
  // A switch set to 1 and then to 0 before its event is sent goes out once, as 0.
  ReplaceOrAppend(outgoing_.switches, {id, value}, [&](const SwitchEvent& old) { return old.id == id; });
}

void SessionLockstep::QueuePointToggle(ObjectId point, int option) {
  ReplaceOrAppend(outgoing_.points, {point, option},
                  [&](const PointEvent& old) { return old.point == point; });
}

void SessionLockstep::QueueTrainControl(ObjectId group, ObjectId railWay, int end, float distance,
                                        int direction) {
  ReplaceOrAppend(outgoing_.trainControls, {group, railWay, end, distance, direction},
                  [&](const TrainControlEvent& old) { return old.group == group; });
}

// None counts as a group here, so a split replaces any other split.
void SessionLockstep::QueueTrainCouple(ObjectId group, ObjectId other, int value1, int value2) {
  // With groups 3 and 5 queued, a new event for 5 and 8 replaces that one, because they share
  // group 5.
  const auto isInvolved = [&](ObjectId id) { return id == group || id == other; };
  ReplaceOrAppend(outgoing_.couples, {group, other, value1, value2},
                  [&](const CoupleEvent& old) { return isInvolved(old.group) || isInvolved(old.other); });
}

void SessionLockstep::ShowNotice(std::string_view text) { AddChatLine(text); }

}  // namespace maravel
