// What a user does to the state that all members share. A sync message carries at most one event of each
// kind; an event as it is made stands for none.
#pragma once

#include "foundation/data/values.h"

namespace maravel {

struct TargetSpeedEvent {
  ObjectId group = ObjectId::None;
  float speed = 0;  // km/h.
};

struct SwitchEvent {
  int id = -1;  // In StaticSwitchRegistry.
  int value = 0;
};

struct PointEvent {
  ObjectId point = ObjectId::None;
  int option = 0;
};

struct TrainControlEvent {
  ObjectId group = ObjectId::None;
  ObjectId railWay = ObjectId::None;  // None takes the group off the track.
  int end = 0;
  float distance = 0;  // Metres from that end.
  int direction = 0;   // Stand, forward or backward.
};

struct CoupleEvent {
  ObjectId group = ObjectId::None;
  ObjectId other = ObjectId::None;  // None splits the group in front of car `value1`.
  int value1 = 0, value2 = 0;
};

// In the order in which they are sent and applied.
struct NetEvents {
  TargetSpeedEvent targetSpeed{};
  SwitchEvent staticSwitch{};
  PointEvent point{};
  TrainControlEvent trainControl{};
  CoupleEvent couple{};
};

// Of the last group whose lever stands elsewhere than the value in force.
TargetSpeedEvent FindMovedLever();

// Changes the current layout. An event that makes no sense there is ignored, on every member alike. The
// author's own lever stays as it is, for it may have been moved again since.
void ApplyEvents(const NetEvents& events, bool isAuthor);

}  // namespace maravel
