/*
 * Reads and draws lens flares and whiteouts, both scaled by Glare, which measures how squarely the
 * light shines against a given direction. A flare is parsed, then given its textures, then drawn.
 * Its Draw walks the elements outward from the light in the order that Parse sorted them, carrying
 * the offset of each over to the brightness of the next.
 */
#include "plugin/effects/lens_flare.h"

#include "foundation/core/random.h"
#include "foundation/core/scoped_value.h"
#include "foundation/data/data_reader.h"
#include "foundation/device/device.h"
#include "foundation/device/texture_window.h"
#include "foundation/draw/immediate.h"
#include "foundation/draw/view.h"
#include "plugin/plugin.h"

namespace maravel {
namespace {

using Shape = CFlareElement::Shape;

float ReadStartAngle(DataReader& in) { return std::cos(Radians(in.Require<float>("StartAngle"))); }

// 1 when the light shines straight against `view`, falling to 0 at the edge of its cone and beyond.
float Glare(Vector3 direction, Vector3 view, float start) {
  const float cosine = -Dot(Normalize(direction), Normalize(view));
  // A StartAngle of 60 degrees makes start 0.5, so a cosine of 0.75 gives 0.25 / 0.5 = 0.5. At 0
  // degrees start is 1, and the second test prevents a division by zero when rounding lifts the
  // cosine above 1.
  return cosine > start && start < 1 ? (cosine - start) / (1 - start) : 0;
}

Color Faded(Color color, float share) {
  // An intensity above 1 must not push the alpha past that of the colour itself.
  ClampFloat(share, 0, 1);
  return WithAlpha(color, RoundToInt(float(AlphaOf(color)) * share));
}

std::optional<Shape> TryBeginElement(DataReader& in) {
  if (in.TryBegin("Circle")) return Shape::Circle;
  if (in.TryBegin("Hexagon")) return Shape::Hexagon;
  if (in.TryBegin("Texture")) return Shape::Texture;
  return std::nullopt;
}

CFlareElement ReadElement(DataReader& in, Shape shape) {
  CFlareElement element;
  element.shape = shape;
  element.distance = in.Require<float>("Distance");
  element.radius = in.Require<float>("Radius");
  if (shape == Shape::Texture) {
    element.textureName = in.Require<std::string>("TexFileName");
    // A sprite has a single tint; DrawElement uses the inner colour for it.
    element.innerColor = element.outerColor = in.Optional("Color", kWhite);
  } else {
    element.innerColor = in.Require<Color>("InnerColor");
    element.outerColor = in.Require<Color>("OuterColor");
  }
  in.End();
  return element;
}

void DrawElement(const CFlareElement& element, Vector3 position, float strength) {
  const Color inner = Faded(element.innerColor, strength), outer = Faded(element.outerColor, strength);
  const float r = element.radius;
  // Borrows the axes of the view, so that shapes laid out flat around the origin face the viewer.
  Device->SetWorld(
      Matrix4::FromAxes(ViewMatrix.Column(0), ViewMatrix.Column(1), ViewMatrix.Column(2), position));
  Device->SetTexture(element.texture.get());
  switch (element.shape) {
    case Shape::Circle: return FillDisc3D({}, r, inner, outer);
    case Shape::Hexagon: return FillHexagon3D({}, r, inner, outer);
    case Shape::Texture: return DrawTexturedQuad3D({-r, r, 0}, {r, r, 0}, {r, -r, 0}, {-r, -r, 0}, inner);
  }
}

}  // namespace

bool CLensFlare::Parse(DataReader& in) {
  if (!in.TryBegin("LensFlare")) return false;
  start_ = ReadStartAngle(in);
  twinkle_ = in.Optional("Twinkle", 0.0f);
  inclination_ = in.Optional("Inclination", 0.0f);
  elements_.clear();
  while (const std::optional shape = TryBeginElement(in)) elements_.push_back(ReadElement(in, *shape));
  in.End();
  // Elements at equal distances keep their order in the file.
  std::stable_sort(elements_.begin(), elements_.end(),
                   [](const CFlareElement& a, const CFlareElement& b) { return a.distance < b.distance; });
  return true;
}

void CLensFlare::LoadTextures(const CPlugin& plugin) {
  for (CFlareElement& element : elements_) {
    if (element.shape == Shape::Texture) element.texture = plugin.GetTexture(element.textureName);
  }
}

void CLensFlare::Draw(const FlareLight& light) const {
  const float glare = Glare(light.direction, light.reference, start_);
  // A range of 0 would be a divisor in the loop, so it ends here as no flare at all.
  if (elements_.empty() || glare == 0 || light.range == 0) return;

  // Drawn anew at each call: a twinkle of 0.3 varies the brightness between 0.7 and 1.
  const float strength = glare * light.intensity * RandomBetween(1 - twinkle_, 1);
  // As long as the way from light to viewer when there is no inclination: seen from 200 away, an
  // element at distance 0.5 sits 100 along the beam.
  const Vector3 line = (Normalize(light.direction) + inclination_ * Normalize(GetViewForward())) *
                       Distance(GetViewEye(), light.position);
  const ScopedValue wholeTexture(TextureWindow, {});
  Device->Change({.blend = Blend::Add});
  Vector3 offset;
  for (const CFlareElement& element : elements_) {
    // An element is as bright as the light still is at the one before it.
    const float left = strength * (light.range < 0 ? 1 : 1 - Length(offset) / light.range);
    // With a range of 100 and elements 0, 50, 120 and 150 from the light, the shares of the
    // strength are 1, 1, 0.5 and -0.2, so the fourth ends the loop.
    if (left <= 0) break;
    offset = line * element.distance;
    DrawElement(element, light.position + offset, left);
  }
  Device->Change({.blend = Blend::Alpha});
}

bool CWhiteout::Parse(DataReader& in) {
  if (!in.TryBegin("Whiteout")) return false;
  start_ = ReadStartAngle(in);
  color_ = in.Require<Color>("Color");
  in.End();
  return true;
}

void CWhiteout::Draw(Vector3 direction, float intensity) const {
  const float glare = Glare(direction, GetViewForward(), start_);
  if (color_ == 0 || glare == 0) return;
  // With depth testing on, the veil would be missing wherever something nearer had been drawn.
  const ScopedState veil(*Device, {.blend = Blend::Alpha, .depthTest = false});
  Device->SetTexture(nullptr);
  const Rect view = Device->Viewport();  // The tile of a capture may be larger than the screen.
  FillRect2D(view.x, view.y, view.Right(), view.Bottom(), Faded(color_, glare * intensity));
}

}  // namespace maravel
