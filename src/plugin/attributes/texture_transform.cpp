/*
 * Turns each texture statement into a 2 by 3 matrix and stores it in a mesh subset. Parse tries
 * the four keys in turn and returns the first that reads; TransformTexture supplies the six
 * numbers directly.
 */
#include "plugin/attributes/texture_transform.h"

#include "foundation/data/data_reader.h"
#include "foundation/draw/mesh.h"

namespace maravel {

TextureTransform TextureTransform::Scale(Vector2 scale, Vector2 offset) {
  return {{scale.x, 0, offset.x, 0, scale.y, offset.y}};
}

// The last term of each row keeps the centre in place: 90 degrees about (0.5, 0.5) give u' = 1 - v
// and v' = u, which map the centre to itself.
TextureTransform TextureTransform::Rotate(float degrees, Vector2 center) {
  const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  return {{c, -s, (1 - c) * center.x + s * center.y, s, c, (1 - c) * center.y - s * center.x}};
}

std::optional<TextureTransform> TextureTransform::Parse(DataReader& in, int* material) {
  const auto read = [&](std::string_view key, auto&... values) {
    return material ? in.TryValues(key, *material, values...) : in.TryValues(key, values...);
  };
  if (Vector2 offset; read("ShiftTexture", offset.x, offset.y)) return Shift(offset);
  if (Vector2 scale, offset; read("ScaleTexture", scale.x, scale.y, offset.x, offset.y))
    return Scale(scale, offset);
  float degrees = 0;
  if (Vector2 center; read("RotateTexture", degrees, center.x, center.y)) return Rotate(degrees, center);
  if (std::array<float, 6> m{}; read("TransformTexture", m[0], m[1], m[2], m[3], m[4], m[5]))
    return TextureTransform{m};
  return std::nullopt;
}

void TextureTransform::ApplyTo(MeshSubset& subset) const {
  subset.textureTransform = t;
  subset.flags |= SubsetTexTransform;
}

}  // namespace maravel
