// Making one train of two, and two of one.
#include <algorithm>
#include <iterator>
#include <utility>

#include "layout/layout.h"
#include "layout/lockstep.h"
#include "layout/train/rail_blocks.h"
#include "layout/train/train_group.h"

namespace maravel {

// Moves the cars from `first` on to one end of this train. `turned` turns that whole row round.
void CTrainGroup::TakeCars(CTrainGroup& from, int first, bool atRear, bool turned) {
  const auto begin = from.cars_.begin() + first, end = from.cars_.end();
  if (turned) std::reverse(begin, end);
  for (auto car = begin; car != end; ++car) {
    (*car)->group_ = this;
    (*car)->reverse_ = (*car)->reverse_ != turned;
    if (from.selectedCar_ == car->get()) from.selectedCar_ = nullptr;
  }
  cars_.insert(atRear ? cars_.end() : cars_.begin(), std::make_move_iterator(begin),
               std::make_move_iterator(end));
  from.cars_.erase(begin, end);

  for (CTrainGroup* const group : {this, &from}) {
    group->ListAxles();
    group->UpdatePerformance();
  }
}

// In a session a couple comes some steps after it was asked for, when the two may have parted again. Laid as
// one, they would then close the gap in a single step.
void CTrainGroup::Couple(CTrainGroup& other, bool atRear, bool otherAtRear) {
  if (&other == this || !enabled_ || !other.enabled_) return;
  if (!EndsMeet(ends_[atRear], other.ends_[otherAtRear])) return;
  const bool facing = atRear == otherAtRear;

  if (const float length = length_ + other.length_; length > 0) {
    const float otherSpeed = facing ? -other.currentSpeed_ : other.currentSpeed_;
    currentSpeed_ = (otherSpeed * other.length_ + currentSpeed_ * length_) / length;
  }

  DetachEnds();
  ScanPosition::Outward(other.ends_[!otherAtRear]).StoreIn(ends_[atRear]);
  ShareRailBlocks(other, *this);
  TakeCars(other, 0, atRear, facing);
  other.Stop();
  ReleaseSeek();
  ReleaseHeld();
  PlaceAxles(Laying::Running);
  SettleRailBlocks(*this);

  // In a session this happens on every member, most of whom are driving some other train.
  CTrainGroup* const driven = ActiveSession && CurrentTrainGroup != &other ? CurrentTrainGroup : this;
  CurrentLayout->RemoveTrainGroup(&other);
  CurrentTrainGroup = driven;
  TrainListChanged = true;
}

void CTrainGroup::Split(int index) {
  if (!enabled_ || index <= 0 || index >= CarCount()) return;
  CTrainGroup& rear = CurrentLayout->InsertTrainGroupAfter(*this, std::make_unique<CTrainGroup>(name));
  NewObjectId(rear);
  ShareRailBlocks(*this, rear);
  rear.TakeCars(*this, index, true, false);

  // Both are laid from the front, the rear part from where the front part ends.
  const bool rearLeads = std::exchange(reverse_, false);
  DetachEnds();
  ReleaseSeek();
  ReleaseHeld();
  if (PlaceAxles(Laying::Running)) {
    ScanPosition::Inward(ends_[1]).StoreIn(rear.ends_[0]);
    rear.enabled_ = rear.PlaceAxles(Laying::Running);
  } else {
    rear.Stop();
  }
  SettleRailBlocks(*this);
  SettleRailBlocks(rear);

  rear.reverse_ = reverse_ = rearLeads;
  rear.currentSpeed_ = currentSpeed_;
  rear.previousSpeed_ = previousSpeed_;
  if (rearLeads) {
    rear.targetSpeed = std::exchange(targetSpeed, 0);
    rear.effectiveTarget = std::exchange(effectiveTarget, 0);
    if (!ActiveSession || CurrentTrainGroup == this) CurrentTrainGroup = &rear;
  }
  ClampTargets();
  rear.ClampTargets();
  TrainListChanged = true;
}

}  // namespace maravel
