// Everything that decides how the device draws, as plain values.
#pragma once

#include <optional>

#include "platform/math/color.h"
#include "platform/math/matrix.h"

namespace maravel {

class Texture;

enum class Primitive { Points, Lines, LineStrip, Triangles, TriangleStrip, TriangleFan };

enum class Blend {
  Off,
  Alpha,    // source x alpha + picture x (1 - alpha)
  Add,      // source x alpha + picture
  NoColor,  // The picture stays as it is; only depth and stencil can change.
};

// Front faces wind clockwise on the screen.
enum class Cull { Back, Front, None };

enum class Stencil {
  Off,
  Count,     // Front faces count up and back faces down, where the depth test passes. Counts wrap.
  WhereSet,  // Draws only where the count is at least 1.
};

// For magnification, minification and the choice between mip levels alike.
enum class Filter { Point, Linear };

// Where lighting takes a colour from. Vertices without a colour always use the material's.
enum class ColorSource { Material, Vertex };

struct RenderState {
  bool lighting = true;
  bool specular = true;
  Color ambient = 0xFF808080;
  ColorSource diffuseSource = ColorSource::Vertex;
  ColorSource ambientSource = ColorSource::Material;
  Blend blend = Blend::Alpha;
  bool alphaTest = false;  // Drops the pixels whose alpha is 0.
  bool depthTest = true;   // Less or equal. Without the test, depth is not written either.
  bool depthWrite = true;
  Cull cull = Cull::Back;
  Stencil stencil = Stencil::Off;
  Filter filter = Filter::Point;  // Of both texture stages.

  bool operator==(const RenderState&) const = default;
};

// The fields of RenderState that a caller wants changed: `{.blend = Blend::Add, .depthWrite = false}`.
struct StateChange {
  std::optional<bool> lighting;
  std::optional<bool> specular;
  std::optional<Color> ambient;
  std::optional<ColorSource> diffuseSource;
  std::optional<ColorSource> ambientSource;
  std::optional<Blend> blend;
  std::optional<bool> alphaTest;
  std::optional<bool> depthTest;
  std::optional<bool> depthWrite;
  std::optional<Cull> cull;
  std::optional<Stencil> stencil;
  std::optional<Filter> filter;
};

struct Material {
  ColorF diffuse, ambient, specular, emissive;
  float power = 0;

  bool operator==(const Material&) const = default;
};

struct DirectionalLight {
  Vector3 direction = kAxisZ;  // Of unit length, the way that the light travels.
  ColorF color;                // Diffuse and specular.
  bool enabled = false;
};

enum class TextureCoordinates { FirstLayer, SecondLayer, CameraSpaceNormal };

// Stage 0 multiplies the vertex's colour and alpha by its texture; stage 1 then multiplies the colour.
// Coordinates wrap.
struct TextureStage {
  const Texture* texture = nullptr;  // None samples as white.
  TextureCoordinates coordinates = TextureCoordinates::FirstLayer;
  std::optional<Matrix4> transform;  // Takes (u, v, 1, 0), or (nx, ny, nz, 1) for a normal.
};

}  // namespace maravel
