/*
 * Adds a location to its rail way's list and removes it again, which must happen before `railWay`
 * changes.
 */
#include "layout/track/rail_location.h"

#include "layout/track/rail_way.h"

namespace maravel {

void CRailLocation::Attach(Mode newMode) {
  mode = newMode;
  if (railWay) railWay->groupEnds.push_back(this);
}

void CRailLocation::Detach() {
  if (railWay) std::erase(railWay->groupEnds, this);
}

}  // namespace maravel
