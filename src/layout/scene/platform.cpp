/*
 * Keeps a platform's rail ways in order, with a length that is summed when asked for and marked
 * unmeasured when a rail way is added, inserted or removed. Loading takes two steps: Read stores
 * ids, and ResolveIds turns them into rail ways once the objects exist.
 */
#include "layout/scene/platform.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "layout/layout.h"
#include "layout/scene/station.h"
#include "layout/track/rail_way.h"
#include "layout/train/occupancy.h"

namespace maravel {

float CPlatform::GetLength() const {
  if (length_ == kUnmeasured) {
    length_ = 0;
    for (const CRailWay* way : railWays_) length_ += way->GetLength();
  }
  return length_;
}

unsigned CPlatform::GetOccupancy() const {
  unsigned bits = 0;
  for (const CRailWay* way : railWays_) bits |= maravel::GetOccupancy(*way);
  return bits;
}

// Leaves way.platform alone; ResolveIds sets it before calling this.
void CPlatform::AddRail(CRailWay& way) {
  railWays_.push_back(&way);
  length_ = kUnmeasured;
}

void CPlatform::InsertRailAfter(const CRailWay& way, CRailWay& added) {
  // With A and B listed, adding after A gives A, added, B. If `way` is not listed, the new one
  // goes to the end.
  const auto place = std::ranges::find(railWays_, &way);
  railWays_.insert(place == railWays_.end() ? place : place + 1, &added);
  length_ = kUnmeasured;
}

void CPlatform::RemoveRail(const CRailWay& way) {
  std::erase(railWays_, &way);
  length_ = kUnmeasured;
}

void CPlatform::Detach() {
  if (CurrentLayout) CurrentLayout->ClearPlatformRefs(this);
  for (CRailWay* way : std::exchange(railWays_, {})) {
    way->platform = nullptr;
    way->SetSavedSplits(false);
  }
}

void CPlatform::Read(DataReader& in) {
  ReadAddress(in);
  in.Read("Stoppable", stoppable);
  in.Read("OpenDoor", openDoor[0], openDoor[1]);
  in.TryList("RailList", savedRailWays_);
}

// A file may list thousands of rail ways, each many times.
void CPlatform::ResolveIds() {
  // The set spares a search of the list for each id. A rail way that two platforms name stays with
  // the one that claims it first.
  std::unordered_set<const CRailWay*> listed(railWays_.begin(), railWays_.end());
  for (CRailWay* way : ResolveObjectIds<CRailWay>(std::exchange(savedRailWays_, {}))) {
    if (way->GetScene() != station_.GetScene()) continue;
    if (!way->platform) way->platform = this;
    if (way->platform == this && listed.insert(way).second) AddRail(*way);
  }
}

void CPlatform::Write(LayoutWriter& out) const {
  out.WriteAddress(*this);
  out.Write("Stoppable", stoppable);
  out.Write("OpenDoor", openDoor[0], openDoor[1]);
  out.WriteLinks("RailList", railWays_);
}

}  // namespace maravel
