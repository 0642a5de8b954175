/*
 * Turns the nearest hit of a pick into a weak reference to the model plus the index of the frame,
 * and back into pointers for as long as the model lives and has that frame.
 */
#include "layout/view/picked_model.h"

#include "layout/scene/placed_model.h"
#include "plugin/objects/pick_query.h"

namespace maravel {

PickedModel PickedModel::FromPickQuery() {
  PickedModel picked;
  ModelInstance* const instance = PickQuery.bestInstance;
  if (!instance) return picked;
  const std::vector<CFrame>& frames = instance->state.frames;
  // When no frame matches, the index ends at the frame count, where Frame() gives null and the
  // pick counts as empty.
  while (picked.frameIndex_ < frames.size() && &frames[picked.frameIndex_] != PickQuery.bestFrame) {
    ++picked.frameIndex_;
  }
  picked.model_ = instance->Watch();
  picked.object_ = PickQuery.bestObject;
  return picked;
}

CPlacedModel* PickedModel::Model() const {
  return *this ? static_cast<CPlacedModel*>(model_.lock().get()) : nullptr;
}

const CFrame* PickedModel::Frame() const {
  const std::shared_ptr<ModelInstance> model = model_.lock();
  return model && frameIndex_ < model->state.frames.size() ? &model->state.frames[frameIndex_] : nullptr;
}

}  // namespace maravel
