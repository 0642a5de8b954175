/*
 * Checks the events of a sync message against the current layout and applies those that fit.
 * ApplyEvents() calls the IsSound() overload of each kind right before the change, so an event is
 * judged by the state that the ones before it have left. An event left as it was made names no
 * object and falls out at the same check.
 */
#include "network/events.h"

#include <cmath>

#include "layout/layout.h"
#include "layout/track/rail_connector.h"
#include "layout/track/rail_way.h"
#include "layout/train/train_events.h"
#include "layout/train/train_group.h"
#include "plugin/model_plugin.h"
#include "plugin/switches/static_switches.h"

namespace maravel {
namespace {

bool IsFlag(int value) { return value == 0 || value == 1; }

// False for NaN.
bool IsWithin(float value, float low, float high) { return value >= low && value <= high; }

const CTrainGroup* GroupOnTrack(ObjectId id) {
  const auto* const group = ResolveObjectId<CTrainGroup>(id);
  return group && group->IsEnabled() ? group : nullptr;
}

bool IsSound(const TargetSpeedEvent& event) {
  const auto* const group = ResolveObjectId<CTrainGroup>(event.group);
  return group && IsWithin(std::abs(event.speed), 0, group->Performance().maxVelocity);
}

bool IsSound(const SwitchEvent& event) {
  const StaticSwitch* const entry = FindStaticSwitch(event.id);
  // The entry holds its model weakly and may outlast it. Without the model's plugin there is no
  // definition to give the range of values.
  const auto model = entry ? entry->model.lock() : nullptr;
  if (!model || !model->plugin) return false;
  const CSwitchDef* const definition = model->plugin->GetSwitchDef(entry->switchIndex);
  return definition && event.value >= 0 && event.value < std::ssize(definition->entries);
}

bool IsSound(const PointEvent& event) {
  return ResolveObjectId<CRailConnector>(event.point) && IsFlag(event.option);
}

bool IsSound(const TrainControlEvent& event) {
  if (!ResolveObjectId<CTrainGroup>(event.group)) return false;
  // Taking a group off the track needs no place, so the remaining fields go unchecked.
  if (event.railWay == ObjectId::None) return true;
  const auto* const way = ResolveObjectId<CRailWay>(event.railWay);
  return way && IsFlag(event.end) && IsWithin(event.distance, 0, way->GetLength()) && event.direction >= 0 &&
         event.direction <= static_cast<int>(StartDirection::Backward);
}

bool IsSound(const CoupleEvent& event) {
  const CTrainGroup* const group = GroupOnTrack(event.group);
  if (!group) return false;
  // A split leaves a car on either side: 4 cars can be parted at 1, 2 or 3, a single car nowhere.
  if (event.other == ObjectId::None) return event.value1 >= 1 && event.value1 < group->CarCount();
  return event.other != event.group && GroupOnTrack(event.other) && IsFlag(event.value1) &&
         IsFlag(event.value2);
}

void MoveLever(const TargetSpeedEvent& event, bool isAuthor) {
  CTrainGroup& group = *ResolveObjectId<CTrainGroup>(event.group);
  // If the author sent 40 and has since moved the lever to 60, targetSpeed stays 60 while
  // effectiveTarget becomes 40. The two still differ, so FindMovedLever() can report the 60 next.
  if (!isAuthor) group.targetSpeed = event.speed;
  group.effectiveTarget = event.speed;
}

}  // namespace

TargetSpeedEvent FindMovedLever() {
  TargetSpeedEvent event;
  for (const auto& group : CurrentLayout->TrainGroups()) {
    // A later group overwrites an earlier one. The earlier lever still differs, and is found once
    // the later ones agree.
    if (group->targetSpeed != group->effectiveTarget) event = {group->Id(), group->targetSpeed};
  }
  return event;
}

void ApplyEvents(const NetEvents& events, bool isAuthor) {
  const auto& [lever, staticSwitch, point, control, couple] = events;
  if (IsSound(lever)) MoveLever(lever, isAuthor);
  if (IsSound(staticSwitch)) SetStaticSwitchOption(staticSwitch.id, staticSwitch.value);
  if (IsSound(point)) SetStaticPointOption(point.point, point.option);
  if (IsSound(control)) {
    NetSyncSetTrain(control.group, control.railWay, control.end, control.distance, control.direction);
  }
  if (IsSound(couple)) NetSyncMergeTrain(couple.group, couple.other, couple.value1, couple.value2);
}

}  // namespace maravel
