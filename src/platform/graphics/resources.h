// Textures and static geometry. They live in memory and reach the device when first drawn, so they can be
// made with no device at all, and they may outlive one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/graphics/vertex.h"

namespace maravel {

struct GlGeometry;
struct GlTexture;

class Texture {
 public:
  static constexpr int kFullMipChain = 0;

  explicit Texture(Image image, int mipLevels = 1);
  ~Texture();  // A stage that still holds the texture is left with none.

  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  const Image& Pixels() const { return image_; }

  // The pixels, for changing those inside `area`. What was drawn before keeps the old ones.
  Image& Edit(Rect area);

 private:
  friend class GlPipeline;

  Image image_;
  int mipLevels_;
  mutable std::unique_ptr<GlTexture> uploaded_;
};

// Vertices, and optionally indices into them, that are drawn many times unchanged.
class Geometry {
 public:
  template <Vertex V>
  explicit Geometry(std::span<const V> vertices, std::span<const std::uint32_t> indices = {})
      : Geometry(V::kFormat, std::as_bytes(vertices), indices) {}
  Geometry(VertexFormat format, std::span<const std::byte> vertices,
           std::span<const std::uint32_t> indices = {});
  ~Geometry();

  // Of indices when there are any, else of vertices.
  int Count() const { return count_; }

 private:
  friend class GlPipeline;

  VertexFormat format_;
  int count_;
  std::vector<std::byte> vertices_;
  std::vector<std::uint32_t> indices_;
  mutable std::unique_ptr<GlGeometry> uploaded_;
};

}  // namespace maravel
