// One object of one placed model, as a click has picked it. It can be kept for any time: once the model is
// deleted, it names nothing.
#pragma once

#include <memory>

namespace maravel {

class CFrame;
class CModelObject;
class CPlacedModel;
class ModelInstance;

class PickedModel {
 public:
  // What PickQuery has found nearest, if anything.
  static PickedModel FromPickQuery();

  explicit operator bool() const { return Frame() != nullptr; }

  // All null when it names nothing.
  CPlacedModel* Model() const;
  const CFrame* Frame() const;
  const CModelObject* Object() const { return *this ? object_ : nullptr; }

 private:
  std::weak_ptr<ModelInstance> model_;
  const CModelObject* object_ = nullptr;
  std::size_t frameIndex_ = 0;
};

}  // namespace maravel
