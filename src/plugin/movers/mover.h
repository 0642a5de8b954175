// The base of the attributes that move an object over time. A mover serves every instance of its plugin, so
// all that it remembers lies in the bound instance's MoverState.
#pragma once

#include "plugin/model_attribute.h"
#include "plugin/model_plugin.h"
#include "plugin/model_reader.h"

namespace maravel {

class CMover : public CModelAttribute {
 public:
  // Slots go to movers in the order of their statements, which is the order of the states in a layout.
  explicit CMover(CModelPlugin& plugin) : slot_(plugin.AddMoverSlot()) {}

  AttributeKinds Kind() const final { return kChangesTransform; }

 protected:
  MoverState& State() {
    MoverState* const bound = Bound.Mover(slot_);
    return bound ? *bound : previewState_;
  }

  // Less than a turn either way, so that an angle that grows for ever keeps its precision.
  static float WrapAngle(float angle) {
    if (std::abs(angle) < kTwoPi) return angle;
    return std::isfinite(angle) ? std::fmod(angle, kTwoPi) : 0;
  }

 private:
  std::size_t slot_;
  MoverState previewState_;
};

// `block{ ... }`, whose keys the mover's constructor reads. Null when it does not stand at the cursor.
template <class Mover>
std::unique_ptr<CModelAttribute> ParseMover(ModelReader& in, std::string_view block) {
  if (!in.TryBegin(block)) return nullptr;
  auto mover = std::make_unique<Mover>(in);
  in.End();
  return mover;
}

}  // namespace maravel
