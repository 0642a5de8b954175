// The vertex layouts that the device draws. Each says what it holds, so a draw call needs only the vertices.
#pragma once

#include <cstdint>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace maravel {

// The fields lie in this order: position, normal, colour, texture coordinates.
struct VertexFormat {
  bool screen = false;  // The position is two floats in pixels and bypasses transforms and lighting.
  bool normal = false;
  bool color = false;
  std::uint8_t layers = 0;  // Pairs of texture coordinates.

  bool operator==(const VertexFormat&) const = default;
  constexpr int Stride() const { return (screen ? 8 : 12) + 12 * normal + 4 * color + 8 * layers; }
};

template <class V>
concept Vertex = sizeof(V) == V::kFormat.Stride();

// Pixel centres lie on integers, so a rectangle covers whole pixels when its corners are at n - 0.5.
struct ScreenVertex {
  static constexpr VertexFormat kFormat{.screen = true, .color = true};
  Vector2 position;
  Color color = kWhite;
};

struct TexturedScreenVertex {
  static constexpr VertexFormat kFormat{.screen = true, .color = true, .layers = 1};
  Vector2 position;
  Color color = kWhite;
  Vector2 uv;
};

struct BareVertex {
  static constexpr VertexFormat kFormat{};
  Vector3 position;
};

struct WorldVertex {
  static constexpr VertexFormat kFormat{.color = true};
  Vector3 position;
  Color color = kWhite;
};

struct TexturedWorldVertex {
  static constexpr VertexFormat kFormat{.color = true, .layers = 1};
  Vector3 position;
  Color color = kWhite;
  Vector2 uv;
};

struct TwoLayerWorldVertex {
  static constexpr VertexFormat kFormat{.color = true, .layers = 2};
  Vector3 position;
  Color color = kWhite;
  Vector2 uv, secondUv;
};

struct LitVertex {
  static constexpr VertexFormat kFormat{.normal = true, .color = true};
  Vector3 position, normal;
  Color color = kWhite;
};

struct LitTexturedVertex {
  static constexpr VertexFormat kFormat{.normal = true, .color = true, .layers = 1};
  Vector3 position, normal;
  Color color = kWhite;
  Vector2 uv;
};

struct LitTwoLayerVertex {
  static constexpr VertexFormat kFormat{.normal = true, .color = true, .layers = 2};
  Vector3 position, normal;
  Color color = kWhite;
  Vector2 uv, secondUv;
};

// A model's vertex, coloured by its material alone.
struct MeshVertex {
  static constexpr VertexFormat kFormat{.normal = true, .layers = 1};
  Vector3 position, normal;
  Vector2 uv;

  bool operator==(const MeshVertex&) const = default;
};

}  // namespace maravel
