/*
 * Carries out network events on points and trains, which are named by object ids. Named turns an
 * id into an object or null, and a function acts only when it has every object it needs. An id of
 * None for the second object chooses the opposite action: stopping instead of starting, splitting
 * instead of coupling.
 */
#include "layout/train/train_events.h"

#include "foundation/core/boxes.h"
#include "layout/track/rail_connector.h"
#include "layout/track/rail_way.h"
#include "layout/train/train_group.h"

namespace maravel {
namespace {

// Null when it has been deleted.
template <class T>
T* Named(ObjectId id, std::string_view error) {
  T* const object = ResolveObjectId<T>(id);
  // Deleted means that the id was given out but finds nothing now. None does not count as that, so
  // callers test for it before they look up an optional object.
  const bool deleted = id != ObjectId::None && IsObjectIdTaken(id) && !FindObjectById(id);
  if (!object && !deleted) FatalBox(error);
  return object;
}

StartDirection ToStartDirection(int number) {
  const StartDirection direction{number};
  // Any other number, such as 7, becomes Stand.
  const bool known = direction == StartDirection::Forward || direction == StartDirection::Backward;
  return known ? direction : StartDirection::Stand;
}

}  // namespace

void SetStaticPointOption(ObjectId point, int value) {
  auto* const connector = Named<CRailConnector>(point, "SetStaticPointOption point_id error.");
  if (connector) connector->SetPointState(value != 0);
}

void NetSyncSetTrain(ObjectId group, ObjectId railWay, int end, float distance, int direction) {
  auto* const train = Named<CTrainGroup>(group, "NetSyncSetTrain set_group error.");
  if (railWay == ObjectId::None) {
    if (train) train->Stop();
  } else if (auto* const way = Named<CRailWay>(railWay, "NetSyncSetTrain set_rail error."); train && way) {
    train->Start({.end = end != 0, .distance = distance, .railWay = way}, ToStartDirection(direction));
  }
}

void NetSyncMergeTrain(ObjectId group, ObjectId other, int value1, int value2) {
  auto* const first = Named<CTrainGroup>(group, "NetSyncMergeTrain merge_group1 error.");
  if (other == ObjectId::None) {
    // Here value1 is a car index rather than a flag, and value2 is not used.
    if (first) first->Split(value1);
  } else if (auto* const second = Named<CTrainGroup>(other, "NetSyncMergeTrain merge_group2 error.");
             first && second) {
    first->Couple(*second, value1 != 0, value2 != 0);
  }
}

}  // namespace maravel
