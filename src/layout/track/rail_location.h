// Where an end of a train group, or its look-ahead, lies on the track. A rail way lists the locations that
// are attached to it: that is how trains find each other, and why track under a train is never deleted.
#pragma once

#include "layout/object_ids.h"

namespace maravel {

class CRailWay;
class CTrainGroup;

struct CRailLocation : Addressable {
  enum class Mode { GroupEnd0, GroupEnd1, Seeker };

  int end = 0;
  float distance = 0;  // From that end of the rail way.
  CRailWay* railWay = nullptr;
  CTrainGroup* group = nullptr;
  Mode mode = Mode::GroupEnd0;

  // The rail way keeps the address, so an attached location must stay where it is.
  void Attach(Mode newMode);
  void Detach();
};

}  // namespace maravel
