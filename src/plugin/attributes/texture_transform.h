// The four statements that move a texture over its material: ShiftTexture, ScaleTexture, RotateTexture and
// TransformTexture. They serve as attributes and inside texture animations.
#pragma once

#include <array>
#include <optional>

#include "platform/math/vector.h"

namespace maravel {

class DataReader;
struct MeshSubset;

struct TextureTransform {
  static TextureTransform Shift(Vector2 offset) { return Scale({1, 1}, offset); }
  static TextureTransform Scale(Vector2 scale, Vector2 offset);
  static TextureTransform Rotate(float degrees, Vector2 center);

  // Nothing when none of the statements stands at the cursor. Given `material`, the values begin with it.
  static std::optional<TextureTransform> Parse(DataReader& in, int* material = nullptr);

  void ApplyTo(MeshSubset& subset) const;

  std::array<float, 6> t;  // u' = t0 u + t1 v + t2, v' = t3 u + t4 v + t5
};

}  // namespace maravel
