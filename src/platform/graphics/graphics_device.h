// The graphics device: per-vertex lighting, two texture stages, depth and stencil, drawn into a frame of
// fixed size that is scaled to the window. State stays as set until somebody changes it.
#pragma once

#include <memory>
#include <span>

#include "platform/graphics/render_state.h"
#include "platform/graphics/resources.h"

namespace maravel {

// A picture with its own depth and stencil that the device can draw into instead of its frame.
class RenderTarget {
 public:
  ~RenderTarget();
  Point Size() const;
};

class GraphicsDevice {
 public:
  ~GraphicsDevice();

  const RenderState& State() const;
  void SetState(const RenderState& state);
  void Change(const StateChange& change);

  void SetWorld(const Matrix4& world);
  void SetView(const Matrix4& view);
  void SetProjection(const Matrix4& projection);
  const Matrix4& World() const;
  const Matrix4& View() const;
  const Matrix4& Projection() const;

  // Whether anything of a box, placed by the world matrix, can lie in view.
  bool MayBeVisible(const Box& box) const;

  void SetMaterial(const Material& material);
  void SetLight(const DirectionalLight& light);

  // The texture of stage 0, the rest of that stage unchanged.
  void SetTexture(const Texture* texture);
  void SetStage(int index, const TextureStage& stage);

  // Screen vertices are clipped to the viewport but not moved by it.
  void SetViewport(Rect area, float minDepth = 0, float maxDepth = 1);

  // Clears depth and stencil inside the viewport, and the picture too when there is a colour.
  void Clear(std::optional<Color> color);

  // Draws an array, vector or span of vertices straight from memory.
  template <class Vertices>
  void Draw(Primitive primitive, const Vertices& vertices) {
    const std::span span(vertices);
    Draw(primitive, decltype(span)::value_type::kFormat, std::as_bytes(span));
  }
  void Draw(Primitive primitive, VertexFormat format, std::span<const std::byte> vertices);

  // `first` and `count` are in indices when the geometry has any, else in vertices.
  void Draw(Primitive primitive, const Geometry& geometry, int first, int count);

  // Null when the size is beyond the device.
  std::unique_ptr<RenderTarget> CreateRenderTarget(Point size);
  // Null is the device's own frame. The viewport becomes the whole target.
  void SetRenderTarget(RenderTarget* target);

  // The opaque picture of a target, or of the frame. The frame stays readable after Present.
  Image ReadPixels(const RenderTarget* target = nullptr);

  void Present();
};

// Changes the render state for a scope.
class ScopedState {
 public:
  ScopedState(GraphicsDevice& device, const StateChange& change) : device_(device), saved_(device.State()) {
    device.Change(change);
  }
  ScopedState(const ScopedState&) = delete;
  ScopedState& operator=(const ScopedState&) = delete;
  ~ScopedState() { device_.SetState(saved_); }

 private:
  GraphicsDevice& device_;
  RenderState saved_;
};

}  // namespace maravel
