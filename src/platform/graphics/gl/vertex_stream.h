// Carries vertices from memory to the driver. Small draws are gathered into one list, because the interface
// draws thousands of rectangles and a draw call costs far more than its four vertices.
#pragma once

#include <array>
#include <vector>

#include "platform/graphics/gl/gl_resources.h"

namespace maravel {

class VertexStream {
 public:
  VertexStream();

  // The vertices may be held back: call Flush before changing anything that they are drawn with.
  void Draw(Primitive primitive, VertexFormat format, std::span<const std::byte> vertices);
  void Flush() {
    if (gatheredBytes_ > 0) SubmitGathered();
  }

  // Draws at once, after whatever was held back.
  void Draw(Primitive primitive, const GlGeometry& geometry, int first, int count);

  // With these indices in place of the geometry's own. A graphics card would wait for the draw before.
  void DrawTriangles(const GlGeometry& geometry, std::span<const std::uint32_t> indices);

  std::size_t DrawCallCount() const { return drawCalls_; }

 private:
  // Three flags, and up to two layers.
  static constexpr int kFormatCount = 8 * 3;

  void Gather(Primitive primitive, std::span<const std::byte> vertices);
  void SubmitGathered();
  void Submit(Primitive primitive, VertexFormat format, std::span<const std::byte> vertices);
  std::size_t Upload(std::span<const std::byte> vertices, std::size_t stride);
  void BindArray(const GlObject& array);
  void BindArrayFor(VertexFormat format);

  std::vector<std::byte> gathered_;
  std::size_t gatheredBytes_ = 0;
  Primitive gatheredList_ = Primitive::Triangles;
  VertexFormat gatheredFormat_;

  GlObject indices_{GlObject::Kind::Buffer};
  std::size_t indicesSize_ = 0;
  GlObject ring_{GlObject::Kind::Buffer};
  std::size_t ringSize_ = 0, ringUsed_ = 0;
  std::array<std::optional<GlObject>, kFormatCount> arrays_;
  std::uint64_t boundArray_ = 0;
  std::size_t drawCalls_ = 0;
};

}  // namespace maravel
