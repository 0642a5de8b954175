// One step of a train group: moving, looking ahead, braking, and keeping to the timetable.
#include <algorithm>

#include "foundation/device/input.h"
#include "layout/frame_state.h"
#include "layout/layout.h"
#include "layout/lockstep.h"
#include "layout/scene/station.h"
#include "layout/simulation_settings.h"
#include "layout/track/rail_connector.h"
#include "layout/track/rail_way.h"
#include "layout/train/rail_blocks.h"
#include "layout/train/train_group.h"
#include "plugin/switches/system_switches.h"
#include "plugin/world.h"

namespace maravel {
namespace {

constexpr double kFramesPerDay = kFramesPerSecond * 60 * 60 * 24;
constexpr float kInstantDeceleration = 1000;  // km/h a step, under IgnoreAcceleration.

// Metres.
constexpr float kLookBeyond = 1;    // The look-ahead reaches this far past the braking distance.
constexpr float kSafetyGap = 1;     // Kept to another train, and to whatever it holds.
constexpr float kArrivalRange = 1;  // A train that halts this close to its stop point has arrived.
constexpr float kShortestStop = 0.001f;

// Holding Alt couples once, however long it is held.
bool CouplingLatch = false;

double DepartureTimeOf(const CDiaElement& element, double unchanged) {
  const double time = (element.hours + (element.minutes + element.seconds / 60.0) / 60) / 24;
  const double now = CurrentClock.Days(), today = CurrentClock.sumDays + time;
  switch (element.timeType) {
    case DiaTimeType::Duration: return now + time;
    case DiaTimeType::Clock: return today < now ? today + 1 : today;
  }
  return unchanged;
}

}  // namespace

void CTrainGroup::Run() {
  if (!enabled_) return;
  if (!ActiveSession) effectiveTarget = targetSpeed;
  frameSpeedLimit_ = kNoSpeedLimit;
  previousSpeed_ = currentSpeed_;

  const CRailLocation* const met = Advance();
  if (enabled_) CoupleIfAsked(met);
  if (!enabled_) return;  // Laying the axles takes a train that no longer fits off the track.

  if (ManualControlActive) {
    // Driven by hand it may go anywhere: what was left of the way to its stop says nothing more, and once it
    // is driven off its stay has ended.
    if (state_ == TrainState::Stopping && currentSpeed_ != 0) DropStop();
    if (currentSpeed_ != 0) state_ = TrainState::Running;
    FollowLever();
  } else {
    DriveAutomatically();
  }
  SettleRailBlocks(*this);
  if (currentSpeed_ != 0) SetReverse(currentSpeed_ < 0);
  UpdateCars();
  if (!ActiveSession) targetSpeed = effectiveTarget;
}

// Gives the end of another train that it has run up against, if any.
const CRailLocation* CTrainGroup::Advance() {
  DetachEnds();
  seeker_.Detach();
  ReleaseSeek();
  const ScanResult move = ScanAhead(ScanPosition::Outward(LeadingEnd()),
                                    std::abs(currentSpeed_) / kMetreAStep, *this, Scan::Move);
  ReleaseHeld();

  stopTarget_ -= move.distance;
  const float stride = currentSpeed_ < 0 ? 0 - move.distance : move.distance;
  for (const CTrackPointEntry& entry : axles_) {
    if (entry.point) entry.point->Advance(stride, entry.reversed);
  }
  if (move.obstacle != Obstacle::None) currentSpeed_ = stride * kMetreAStep;

  move.position.StoreIn(LeadingEnd());
  move.position.StoreIn(seeker_);
  PlaceAxles(Laying::Running);
  return move.blocker;
}

void CTrainGroup::CoupleIfAsked(const CRailLocation* met) {
  if (!IsAltDown()) {
    CouplingLatch = false;
  } else if (met && this == CurrentTrainGroup && ManualControlActive && !CouplingLatch) {
    CouplingLatch = true;
    const bool otherAtRear = met->mode == CRailLocation::Mode::GroupEnd1;
    if (ActiveSession) {
      ActiveSession->QueueTrainCouple(Id(), met->group->Id(), reverse_, otherAtRear);
    } else {
      Couple(*met->group, reverse_, otherAtRear);
    }
  }
}

void CTrainGroup::DriveAutomatically() {
  const float deceleration = IgnoreAccelerationActive ? kInstantDeceleration : performance_.maxDeceleration;
  platformSeen_ = false;
  const ScanResult ahead =
      ScanAhead(ScanPosition::Outward(LeadingEnd()),
                BrakingDistance(currentSpeed_, deceleration) + kLookBeyond, *this, Scan::Reserve);

  // The next place to halt at is the obstacle or the stop point, whichever comes first.
  Obstacle obstacle = ahead.obstacle;
  float room = ahead.distance;
  if (obstacle == Obstacle::Blocked) {
    // A remainder too small to change a float position would be crept toward for ever.
    room = room > kSafetyGap + kTrackTolerance ? room - kSafetyGap : 0;
  }
  if (state_ == TrainState::Stopping && (obstacle == Obstacle::None || stopTarget_ < room)) {
    obstacle = Obstacle::None;
    room = stopTarget_;
  }

  if (obstacle != Obstacle::None) {
    BrakeWithin(room, deceleration);
    if (obstacle == Obstacle::TrackEnd && currentSpeed_ == 0) InvertLever();
    FollowTimetable(obstacle);
    if (currentSpeed_ == 0 && LimitedTargetSpeed() != 0) SetReverse(effectiveTarget < 0);
  } else if (state_ == TrainState::Running ||
             (state_ == TrainState::Stopping && !BrakeWithin(room, deceleration))) {
    FollowLever();
  } else {
    FollowTimetable(obstacle);
  }

  // While it stops or stands at its platform, the front may be beyond it, out of the look-ahead's sight.
  if (!platformSeen_ && state_ == TrainState::Running) platform_ = nullptr;
  ahead.position.StoreIn(seeker_);
  seeker_.Attach(CRailLocation::Mode::Seeker);
}

// False while it is slow enough to need no brakes. Those are as strong as they have to be.
bool CTrainGroup::BrakeWithin(float room, float deceleration) {
  float allowed = SpeedToStopWithin(room, deceleration);
  if (currentSpeed_ < 0) allowed = 0 - allowed;

  const float target = LimitedTargetSpeed();
  if (std::abs(target) < std::abs(currentSpeed_)) {
    const float byLever = currentSpeed_ >= 0 ? std::max(currentSpeed_ - performance_.maxDeceleration, target)
                                             : std::min(currentSpeed_ + performance_.maxDeceleration, target);
    if (std::abs(byLever) < std::abs(allowed)) allowed = byLever;
  }
  if (std::abs(currentSpeed_) < std::abs(allowed)) return false;
  currentSpeed_ = allowed;
  return true;
}

void CTrainGroup::FollowTimetable(Obstacle obstacle) {
  if (state_ == TrainState::Stopping) {
    if (currentSpeed_ == 0 && (stopTarget_ < kArrivalRange || obstacle == Obstacle::TrackEnd))
      Arrive(obstacle);
    return;
  }
  const double now = CurrentClock.Days();
  // Doors close in real time, however fast the clock runs.
  const double closingTime = double(CurrentSimulation.GetTimeScale()) * doorWait_ / kFramesPerDay;
  if (state_ == TrainState::DoorsOpen && now + closingTime >= departureTime_)
    state_ = TrainState::DoorsClosed;
  if (state_ == TrainState::DoorsClosed && now >= departureTime_) state_ = TrainState::Running;
}

void CTrainGroup::Arrive(Obstacle obstacle) {
  state_ = TrainState::DoorsOpen;
  doorWait_ = openDoor_[0] || openDoor_[1] ? RoundToInt(performance_.doorClosingTime * kFramesPerSecond) : 0;
  departureTime_ = DepartureTimeOf(diaElement_, departureTime_);
  // At a buffer this undoes the turn that halting there has just made, and the next step makes it again.
  // Without its platform, as a file may leave it, it is at no terminus.
  if (obstacle == Obstacle::TrackEnd || diaElement_.action == DiaAction::Return ||
      (platform_ && !LeavesPlatform(*LeadingEnd().railWay, LeadingEnd().end, platform_))) {
    InvertLever();
  }
}

// It runs on, and finds the platform anew if that lies ahead.
void CTrainGroup::DropStop() {
  state_ = TrainState::Running;
  platform_ = nullptr;
}

void CTrainGroup::FollowLever() {
  currentSpeed_ = IgnoreAccelerationActive ? effectiveTarget
                                           : SpeedToward(currentSpeed_, LimitedTargetSpeed(), performance_);
}

// A limit takes the place of the lever, even of a lower one.
float CTrainGroup::LimitedTargetSpeed() const {
  if (frameSpeedLimit_ < 0) return effectiveTarget;
  return static_cast<float>(effectiveTarget < 0 ? -frameSpeedLimit_ : frameSpeedLimit_);
}

// When it turns round at a platform, the platform is on its other hand. The stop that it was braking for
// then lies behind it.
void CTrainGroup::SetReverse(bool reverse) {
  if (reverse != reverse_ && state_ == TrainState::Stopping) DropStop();
  if (reverse != reverse_ && state_ != TrainState::Running) std::swap(openDoor_[0], openDoor_[1]);
  reverse_ = reverse;
}

// True when the last step's look-ahead held it too. The branch that was chosen then stands.
bool CTrainGroup::AddToSeekList(CRailConnector& connector) {
  connector.user = this;
  seekList_.push_back(&connector);
  return std::ranges::find(previousSeekList_, &connector) != previousSeekList_.end();
}

void CTrainGroup::Enter(const CRailWay& way) {
  if (!way.RailBlock().empty()) SetRailBlockHolder(way.RailBlock(), this);
  if (way.SpeedLimit() >= 0) ApplySpeedLimit(way.SpeedLimit());
}

void CTrainGroup::ApplySpeedLimit(int limit) {
  if (ManualControlActive || IgnoreAccelerationActive) return;
  if (frameSpeedLimit_ < 0 || limit < frameSpeedLimit_) frameSpeedLimit_ = limit;
}

// `distance` is that to where the platform begins; `fromSide` is set for a train that runs along it from its
// start to its end.
void CTrainGroup::ApproachPlatform(CPlatform& platform, float distance, bool fromSide) {
  if (!platform.stoppable) return;
  platformSeen_ = true;
  if (state_ != TrainState::Running || platform_ == &platform) return;

  platform_ = &platform;
  diaElement_ = platform.Station().Timetable().Take(this);
  if (diaElement_.action >= DiaAction::Pass) return;

  state_ = TrainState::Stopping;
  // Beyond that range a file's offset would stop it clear of the platform.
  const float offset = diaElement_.offset >= -1 ? std::min(diaElement_.offset, 1.0f) : -1.0f;
  const float intoPlatform = (platform.GetLength() + length_) * (offset + 1) * 0.5f;
  stopTarget_ = std::max(intoPlatform, kShortestStop) + distance;
  openDoor_ = {platform.openDoor[!fromSide], platform.openDoor[fromSide]};
}

void CTrainGroup::ArmCarFlags() {
  for (const auto& car : cars_) {
    if (car->pendingWarp_) car->warping_ = true;
  }
}

void CTrainGroup::UpdateCars() {
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    PublishCarSwitches(i);
    cars_[i]->MakeCurrent();
  }
}

void CTrainGroup::PublishCarSwitches(std::size_t index) const {
  constexpr float kAccelUnit = kFramesPerSecond * 1000;  // Thousandths of a km/h a second.
  const CTrain& car = *cars_[index];
  const bool backward = car.IsReversed() != reverse_;
  const bool doorsOpen = state_ == TrainState::DoorsOpen;
  const std::array coupled{index > 0, index + 1 < cars_.size()};

  SystemSwitches[SystemSwitch::Serial] = number;
  SystemSwitches[SystemSwitch::Front] = backward;
  SystemSwitches[SystemSwitch::Connect1] = coupled[car.IsReversed()];
  SystemSwitches[SystemSwitch::Connect2] = coupled[!car.IsReversed()];
  SystemSwitches[SystemSwitch::Door1] = doorsOpen && openDoor_[backward];
  SystemSwitches[SystemSwitch::Door2] = doorsOpen && openDoor_[!backward];
  SystemSwitches[SystemSwitch::Velocity] = RoundToInt(std::abs(currentSpeed_));
  SystemSwitches[SystemSwitch::Accel] =
      RoundToInt((std::abs(currentSpeed_) - std::abs(previousSpeed_)) * kAccelUnit);
  SystemSwitches[SystemSwitch::CabinView] = &car == CabCar;
}

}  // namespace maravel
