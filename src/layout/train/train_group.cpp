// A train group's cars, and putting it on the track and taking it off.
#include "layout/train/train_group.h"

#include <algorithm>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "layout/editing.h"
#include "layout/lockstep.h"
#include "layout/track/rail_connector.h"
#include "layout/track/rail_way.h"
#include "layout/train/rail_blocks.h"
#include "plugintypes/train/train_plugin.h"
#include "ui/modal_boxes.h"

namespace maravel {
namespace {

// Even a train whose cars have no brakes can stop, in km/h a step.
constexpr float kLeastDeceleration = 0.1f;

// Writes to every connector, so they must all still exist.
void Release(std::vector<CRailConnector*>& connectors) {
  for (CRailConnector* const connector : connectors) connector->user = nullptr;
  connectors.clear();
}

void Clear(CRailLocation& location) {
  location.Detach();
  location.end = 0;
  location.distance = 0;
  location.railWay = nullptr;
}

}  // namespace

CTrainGroup::CTrainGroup(std::string groupName) : name(std::move(groupName)) {
  ends_[0].group = ends_[1].group = seeker_.group = this;
  ends_[0].mode = CRailLocation::Mode::GroupEnd0;
  ends_[1].mode = CRailLocation::Mode::GroupEnd1;
  seeker_.mode = CRailLocation::Mode::Seeker;
}

CTrainGroup::~CTrainGroup() { ForgetRailBlockHolder(*this); }

bool CTrainGroup::RefusesChange(const std::string& message) const {
  if (enabled_) ShowError(message);
  return enabled_;
}

CTrain* CTrainGroup::AddCar(CTrainPlugin& plugin, bool reversed) {
  if (RefusesChange(LanguageTexts.CannotAddWhileTrainSet)) return nullptr;
  auto added = std::make_unique<CTrain>(plugin, *this, reversed);
  // The new car is not in cars_ yet, so it takes switches only from the cars that were there
  // before it.
  for (const auto& car : cars_) plugin.CopyGroupCommonSwitches(*added, *car);
  cars_.push_back(std::move(added));
  UpdatePerformance();
  ClampTargets();
  return cars_.back().get();
}

void CTrainGroup::RemoveCar(const CTrain* car) {
  if (RefusesChange(LanguageTexts.CannotDeleteWhileTrainSet)) return;
  // Must precede the erasure, which destroys the car and would leave the selection dangling.
  if (selectedCar_ == car) selectedCar_ = nullptr;
  std::erase_if(cars_, [car](const auto& own) { return own.get() == car; });
  UpdatePerformance();
  ClampTargets();
}

bool CTrainGroup::MoveCar(int from, int to) {
  if (RefusesChange(LanguageTexts.CannotChangeWhileTrainSet)) return false;
  // Both indices are checked before anything moves. `to` counts in the finished row: moving 0 to 2
  // in A B C D gives B C A D.
  if (std::min(from, to) < 0 || std::max(from, to) >= CarCount()) return false;
  std::unique_ptr<CTrain> car = std::move(cars_[from]);
  cars_.erase(cars_.begin() + from);
  cars_.insert(cars_.begin() + to, std::move(car));
  return true;
}

void CTrainGroup::ApplySwitchToCars(const CSwitchDef& definition, int value) {
  for (const auto& car : cars_) {
    if (car->plugin) car->plugin->SetSwitchByName(*car, definition, value);
  }
}

// Takes the best figure of any car, not a sum or a mean: cars with top speeds of 80 and 110 make a
// train of 110.
void CTrainGroup::UpdatePerformance() {
  TrainPerformance best{.maxDeceleration = kLeastDeceleration};
  for (const auto& car : cars_) {
    const TrainInfo& info = car->Info();
    best.maxVelocity = std::max(best.maxVelocity, info.maxVelocity);
    best.maxAcceleration = std::max(best.maxAcceleration, info.maxAcceleration);
    best.maxDeceleration = std::max(best.maxDeceleration, info.maxDeceleration);
    best.doorClosingTime = std::max(best.doorClosingTime, info.doorClosingTime);
  }
  performance_ = best;
}

// Relies on performance_ being up to date, so it follows UpdatePerformance whenever the cars
// change.
void CTrainGroup::ClampTargets() {
  ClampFloat(targetSpeed, -performance_.maxVelocity, performance_.maxVelocity);
  ClampFloat(effectiveTarget, -performance_.maxVelocity, performance_.maxVelocity);
}

void CTrainGroup::ShowMessage(const std::string& text) const {
  if (ActiveSession) {
    ActiveSession->ShowNotice(Format("%s (%s): %s", LanguageTexts.TrainOperation, name, text));
  } else {
    ShowError(text);
  }
}

bool CTrainGroup::Start(const CTrackNode& place, StartDirection direction) {
  if (cars_.empty() || enabled_) {
    ShowMessage(cars_.empty() ? LanguageTexts.NoCarInserted : LanguageTexts.AlreadySet);
    return false;
  }
  // Recorded after the refusals above, which change nothing, but before the place is tried.
  RecordUndo();

  reverse_ = false;
  state_ = TrainState::Running;
  platform_ = nullptr;
  keyRepeat_ = 0;
  previousSpeed_ = currentSpeed_ = 0;
  targetSpeed = effectiveTarget = direction == StartDirection::Stand ? 0 : performance_.maxVelocity;
  // Subtracting from 0 rather than negating keeps a standing lever at 0 instead of -0. A top speed
  // of 110 gives -110.
  if (direction == StartDirection::Backward) targetSpeed = effectiveTarget = 0 - targetSpeed;

  CRailLocation& front = ends_[0];
  front.railWay = place.railWay;
  front.end = place.end;
  front.distance = place.distance;
  // PlaceAxles walks this list, so it has to be built first.
  BuildAxleList();
  // The tests run from left to right, and axles are laid only if there is a rail way, the distance
  // is finite and the start is not blocked. On failure, Stop clears the place that was just stored
  // in the front end.
  if (!front.railWay || !std::isfinite(front.distance) || IsStartBlocked(ScanPosition::Inward(front)) ||
      !PlaceAxles(Laying::New)) {
    Stop();
    ShowMessage(LanguageTexts.NonSuitablePlace);
    return false;
  }

  // The look-ahead starts at the train's front, facing away from it.
  ScanPosition::Outward(front).StoreIn(seeker_);
  seeker_.Attach(CRailLocation::Mode::Seeker);
  enabled_ = true;
  for (const auto& car : cars_) car->SettleOnTrack();
  return true;
}

// Also works on a train that is not enabled: Start calls it after a failed placing, and Split for
// a rear part that was never laid. The speeds and the lever are left as they are, and Start sets
// them anew.
void CTrainGroup::Stop() {
  enabled_ = false;
  for (CRailLocation* const location : {&ends_[0], &ends_[1], &seeker_}) Clear(*location);
  for (const auto& car : cars_) car->LeaveTrack();
  ReleaseHeld();
  ReleaseSeek();
  ForgetRailBlockHolder(*this);
  platform_ = nullptr;
}

void CTrainGroup::ReleaseLookAhead() {
  Clear(seeker_);  // It may lie on track that is going.
  Release(seekList_);
  previousSeekList_.clear();  // The branches that they chose need not stand.
}

void CTrainGroup::ForgetPlatform(const CPlatform* platform) {
  if (platform_ != platform) return;
  if (state_ == TrainState::Stopping) DropStop();  // It would halt and open its doors on plain track.
  platform_ = nullptr;
}

void CTrainGroup::ForgetRailWay(const CRailWay& way) {
  // Only the seeker is looked at; the two ends of the train are not changed here.
  if (seeker_.railWay == &way) Clear(seeker_);
}

void CTrainGroup::ListAxles() {
  // The first entry is the front marker, at distance 0 and without an axle point; the rear marker
  // follows at the full length. With two cars of 20, the second car's axles are counted from 20
  // and the rear marker lies at 40. The sort is stable, so an axle at exactly 0 stays behind the
  // front marker, and one at exactly 40 stays before the rear one.
  axles_.assign(1, {});
  length_ = 0;
  for (const auto& car : cars_) {
    car->LayOutBogies(length_, axles_);
    length_ += car->GetLength();
  }
  axles_.push_back({.distance = length_});
  // An axle may even lie outside its car, and so beyond a marker.
  std::ranges::stable_sort(axles_, {}, &CTrackPointEntry::distance);
}

// Starting at these readings, all axles strike the same rail joints.
void CTrainGroup::BuildAxleList() {
  ListAxles();
  for (const CTrackPointEntry& entry : axles_) {
    // An axle 5 m behind the front starts at -5, and so reads 0 where the front stood at the
    // start. The markers have no point and are skipped. Coupling and splitting call only
    // ListAxles, so odometers run on there.
    if (entry.point) entry.point->SetOdometer(-entry.distance);
  }
}

// From the leading end. Both ends are detached, and it holds no connector under itself.
bool CTrainGroup::PlaceAxles(Laying laying) {
  // Cleared for every car before the walk, so that no warp from the last laying is carried over.
  for (const auto& car : cars_) car->pendingWarp_ = car->warping_ = false;
  const std::optional<ScanPosition> trailingEnd =
      MoveAlong(ScanPosition::Inward(LeadingEnd()), axles_, reverse_, *this, laying);
  if (!trailingEnd) {
    // The axles may be laid in part, so the whole train is taken off the track. Callers see false
    // and must not go on as if it stood there.
    Stop();
    return false;
  }
  // Both ends are attached only now, when each has its new place.
  trailingEnd->StoreIn(TrailingEnd());
  ends_[0].Attach(CRailLocation::Mode::GroupEnd0);
  ends_[1].Attach(CRailLocation::Mode::GroupEnd1);
  return true;
}

// It keeps its blocks: those ahead of it would be free for others until its next step.
void CTrainGroup::Relay() {
  if (!enabled_) return;
  // PlaceAxles needs the ends detached and the connectors under the train let go. If it then
  // fails, it has already stopped the train.
  DetachEnds();
  ReleasePoints();
  PlaceAxles(Laying::Running);
}

void CTrainGroup::DetachEnds() {
  for (CRailLocation& end : ends_) end.Detach();
}

void CTrainGroup::ReleasePoints() { Release(pointList_); }

void CTrainGroup::ReleaseHeld() {
  ReleasePoints();
  ReleaseRailBlocks(this);
}

void CTrainGroup::ReleaseSeek() {
  // Copied before Release empties the list, so that the next look-ahead can be compared with this
  // one.
  previousSeekList_ = seekList_;
  Release(seekList_);
  ReleaseRailBlocks(this);
}

}  // namespace maravel
