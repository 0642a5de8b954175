// What the events of a network session do to points and trains. An id that never was in the layout ends the
// program. One whose object has gone since the event was queued is ignored, as it is by every member.
#pragma once

#include "foundation/data/values.h"

namespace maravel {

void SetStaticPointOption(ObjectId point, int value);

// Without a rail way the train is taken off the track.
void NetSyncSetTrain(ObjectId group, ObjectId railWay, int end, float distance, int direction);

// Couples two groups, each at its rear if its value is set. Without `other` it splits before car `value1`.
void NetSyncMergeTrain(ObjectId group, ObjectId other, int value1, int value2);

}  // namespace maravel
