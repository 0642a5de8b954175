// What a layout needs of a network session. All members take the same steps, so whatever a user does to
// shared state is not done at once: it is queued here, and comes back to everybody through ApplyNetEvents.
#pragma once

#include <string_view>

#include "foundation/data/values.h"

namespace maravel {

class Lockstep {
 public:
  virtual ~Lockstep() = default;

  // For CLayout::Step: the first once a call, the other two before each step.
  virtual void UpdateSyncClock() = 0;
  virtual void SendSyncMessage(int frame) = 0;
  virtual void ApplyNetEvents(int frame) = 0;

  // Until the session has its layout, the one that was open waits as it is: it is given back should the
  // session's not load.
  virtual bool HasLayout() const { return true; }
  virtual int ConfirmedTick() const = 0;  // The highest that every member has announced.
  virtual int NextTick() const = 0;       // The one that this member has announced last.

  virtual void QueuePointToggle(ObjectId point, int option) = 0;
  // Without a rail way the train is taken off the track.
  virtual void QueueTrainControl(ObjectId group, ObjectId railWay, int end, float distance,
                                 int direction) = 0;
  // Without `other` it is a split in front of car `value1`.
  virtual void QueueTrainCouple(ObjectId group, ObjectId other, int value1, int value2) = 0;

  // A line for this member's chat log. It takes the place of a box, which would hold everybody up.
  virtual void ShowNotice(std::string_view text) = 0;
};

// Set exactly while a session runs.
inline Lockstep* ActiveSession = nullptr;

}  // namespace maravel
