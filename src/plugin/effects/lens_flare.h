// What a bright light does to the picture. A lens flare strings discs, hexagons and sprites along a line
// from the light toward the viewer; a whiteout veils the whole screen. The sun has both, a headlight a flare.
#pragma once

#include <string>
#include <vector>

#include "foundation/draw/texture_cache.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace maravel {

class CPlugin;
class DataReader;

struct CFlareElement {
  enum class Shape { Circle, Hexagon, Texture };

  Shape shape = Shape::Circle;
  float distance = 0;  // 0 at the light, 1 as far from it as the viewer is.
  float radius = 0;
  Color innerColor = kWhite, outerColor = kWhite;
  std::string textureName;
  TextureHandle texture;
};

struct FlareLight {
  Vector3 position;
  Vector3 direction;  // The way that it shines.
  Vector3 reference;  // The flare shows while the light shines against this, within StartAngle.
  float intensity = 1;
  float range = -1;  // Elements fade out toward this distance from the light; negative for no limit.
};

class CLensFlare {
 public:
  // False when no LensFlare block stands at the cursor.
  bool Parse(DataReader& in);
  void LoadTextures(const CPlugin& plugin);

  // The caller turns lighting and depth writing off.
  void Draw(const FlareLight& light) const;

 private:
  float start_ = 1;  // The cosine of StartAngle.
  float twinkle_ = 0;
  float inclination_ = 0;
  std::vector<CFlareElement> elements_;  // The nearest to the light first.
};

class CWhiteout {
 public:
  // False when no Whiteout block stands at the cursor.
  bool Parse(DataReader& in);

  // `direction` is the way that the light shines.
  void Draw(Vector3 direction, float intensity) const;

 private:
  float start_ = 1;  // The cosine of StartAngle.
  Color color_ = 0;
};

}  // namespace maravel
