/*
 * Draws a part's frame, with or without a substitute material, and adds it to the shadow casters.
 */
#include "plugintypes/track/part_model.h"

#include "foundation/draw/shadow_volume.h"

namespace maravel {

void DrawPartModel(const CFrame& frame, const Material* material) {
  frame.SetSubsetFlags(0);
  if (material) {
    frame.DrawWithMaterial(*material);
  } else {
    frame.DrawPlain();
  }
  AddShadowCaster(frame);
}

}  // namespace maravel
