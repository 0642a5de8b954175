// Knows what the driver holds, and before a draw changes just what differs. Each real change first flushes
// the gathered vertices, so state that was changed and changed back does not break a batch.
#pragma once

#include "platform/graphics/gl/shaders.h"
#include "platform/graphics/gl/triangle_sieve.h"
#include "platform/graphics/gl/vertex_stream.h"
#include "platform/graphics/resources.h"

namespace maravel {

class GlPipeline {
 public:
  GlPipeline();

  void Draw(const DrawState& state, Primitive primitive, VertexFormat format,
            std::span<const std::byte> vertices);
  void Draw(const DrawState& state, Primitive primitive, const Geometry& geometry, int first, int count);

  // The whole target when there is no area.
  void Clear(std::optional<Rect> area, std::optional<Color> color);

  void Flush() { stream_.Flush(); }
  std::size_t DrawCallCount() const { return stream_.DrawCallCount(); }

  // Flushes, and lets colour and depth be written.
  void OpenWriteMasks();

 private:
  struct BoundStage {
    std::uint64_t texture = 0, sampler = 0;
  };

  void DrawSifted(const DrawState& state, const Geometry& geometry, int first, int count);
  void Prepare(const DrawState& state, Primitive primitive, VertexFormat format);
  void ApplyRaster(const RenderState& wanted);
  void ApplyTexture(int stage, const Texture& texture, Filter filter);
  void ApplyUniforms(const DrawState& state, const Matrix4& toClip);
  const GlTexture& Uploaded(const Texture& texture);
  const GlGeometry& Uploaded(const Geometry& geometry);

  // Whether `held` had to become `wanted`; what was gathered under the old value has then been drawn.
  template <class T>
  bool Changes(T& held, const T& wanted);
  template <class T>
  void Update(Uniform<T>& uniform, const T& value);

  VertexStream stream_;
  ShaderCache shaders_;
  std::optional<TriangleSieve> sieve_;                              // A graphics card is faster without.
  std::size_t siftedDraws_ = 0;                                     // Since the last Clear.
  std::array<std::array<std::optional<GlObject>, 2>, 2> samplers_;  // By filter, then without or with mips.

  // As in a new context.
  RenderState raster_{.blend = Blend::Off, .depthTest = false, .cull = Cull::None};
  ShaderProgram* program_ = nullptr;
  std::array<BoundStage, kTextureStageCount> stages_;
};

}  // namespace maravel
