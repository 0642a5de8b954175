// Keeps the members' layouts in step. Every `interval` frames a member announces a later tick, stamped on
// what its user did meanwhile. Nobody steps a frame until all have announced a tick beyond it, so everybody
// knows every event of a frame before stepping it.
#pragma once

#include <deque>

#include "layout/lockstep.h"
#include "network/messages.h"
#include "network/session_control.h"

namespace maravel {

class SessionLockstep final : public Lockstep {
 public:
  // Ignored when out of range, and once the run has begun.
  void SetInterval(int frames);
  int Interval() const { return interval_; }

  // `load` replaces the layout. Before it has, nothing is announced, and so nothing is stepped.
  bool AdoptLayout(const std::function<bool()>& load);

  // These four follow the messages to all, which reach every member in one order. The host too waits for its
  // own to come back: were it to drop a member at once, it would miss events that the others have.
  void OnMemberList(const MemberTable& members);
  void OnStart() { running_ = true; }
  void OnSync(PlayerId sender, const MsgSync& sync);
  void OnPause(PlayerId sender);

  // Fills in what the member has announced last.
  void Describe(CNetMember& member) const;
  // The members who have yet to let this one step `frame`, once the run has begun; this one too while its own
  // announcement has not come back.
  std::vector<PlayerId> AwaitedAt(int frame) const;

  void UpdateSyncClock() override;
  void SendSyncMessage(int frame) override;
  void ApplyNetEvents(int frame) override;
  bool HasLayout() const override { return hasLayout_ || adopting_; }
  int ConfirmedTick() const override { return confirmedTick_; }
  int NextTick() const override { return nextTick_; }

  void QueueSwitchChange(int id, int value);
  void QueuePointToggle(ObjectId point, int option) override;
  void QueueTrainControl(ObjectId group, ObjectId railWay, int end, float distance, int direction) override;
  void QueueTrainCouple(ObjectId group, ObjectId other, int value1, int value2) override;

  void ShowNotice(std::string_view text) override;

 private:
  // One that leaves during the run keeps its place, for its last events are still to be applied.
  struct Runner {
    PlayerId id = 0;
    bool present = true;
    int lastTick = 0, speedFactor = 0;
    std::deque<MsgSync> pending{};
  };

  struct Outgoing {
    std::deque<SwitchEvent> switches;
    std::deque<PointEvent> points;
    std::deque<TrainControlEvent> trainControls;
    std::deque<CoupleEvent> couples;
  };

  // A member that has been removed, or has left, says nothing more.
  bool MayAnnounce() const;
  Runner* FindPresent(PlayerId id);

  std::vector<Runner> runners_;
  Outgoing outgoing_;
  bool running_ = false, hasLayout_ = false, adopting_ = false;
  int interval_ = kDefaultSyncInterval;
  int nextTick_ = 0, confirmedTick_ = 0;
  int previousSpeedFactor_ = 0;
};

}  // namespace maravel
