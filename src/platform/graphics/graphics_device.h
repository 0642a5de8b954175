// The graphics device: per-vertex lighting, two texture stages, depth and stencil, drawn into a frame of
// fixed size that is scaled to the window. State stays as set until somebody changes it.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/graphics/draw_state.h"
#include "platform/graphics/resources.h"

namespace maravel {

class DesktopWindow;
class GlFramebuffer;
class GlPipeline;

struct DeviceCapabilities {
  std::string renderer;
  bool accelerated = false;  // False for a software rasteriser.
  int maxTextureSize = 0;
  Point maxFrameSize;  // The largest picture the device can draw into: texture, depth buffer and viewport.
  int freeTextureKilobytes = 0;  // 0 when the driver does not tell.
};

// A picture with its own depth and stencil that the device can draw into instead of its frame.
class RenderTarget {
 public:
  explicit RenderTarget(std::unique_ptr<GlFramebuffer> framebuffer);
  ~RenderTarget();  // A device that still draws into it goes back to its frame.

  Point Size() const;

 private:
  friend class GraphicsDevice;

  std::unique_ptr<GlFramebuffer> framebuffer_;
};

class GraphicsDevice {
 public:
  // Null when the window has no OpenGL 3.3 or the size is beyond it. There is one device at a time, and it
  // must go before its window.
  static std::unique_ptr<GraphicsDevice> Create(DesktopWindow& window, Point frameSize);

  explicit GraphicsDevice(DesktopWindow& window);
  ~GraphicsDevice();

  DeviceCapabilities Capabilities() const;

  // Compiles the shaders of the common states, each of which would stall the frame that first needs it.
  // Scenery is warmed for the current filter.
  void WarmUp();

  const RenderState& State() const { return state_.render; }
  void SetState(const RenderState& state) { state_.render = state; }
  void Change(const StateChange& change);

  void SetWorld(const Matrix4& world) { state_.transforms.SetWorld(world); }
  void SetView(const Matrix4& view) { state_.transforms.SetView(view); }
  void SetProjection(const Matrix4& projection) { state_.transforms.SetProjection(projection); }
  const Matrix4& World() const { return state_.transforms.World(); }
  const Matrix4& View() const { return state_.transforms.View(); }
  const Matrix4& Projection() const { return state_.transforms.Projection(); }

  // Whether anything of a box, placed by the world matrix, can lie in view.
  bool MayBeVisible(const Box& box) const;

  void SetMaterial(const Material& material) { state_.material = material; }
  void SetLight(const DirectionalLight& light) { state_.light = light; }

  // The texture of stage 0, the rest of that stage unchanged.
  void SetTexture(const Texture* texture) { state_.stages[0].texture = texture; }
  void SetStage(int index, const TextureStage& stage) { state_.stages[index] = stage; }
  const TextureStage& Stage(int index) const { return state_.stages[index]; }

  // Screen vertices are clipped to the viewport but not moved by it.
  void SetViewport(Rect area, float minDepth = 0, float maxDepth = 1);
  Rect Viewport() const { return state_.transforms.Viewport(); }

  // Clears depth and stencil inside the viewport, and the picture too when there is a colour.
  void Clear(std::optional<Color> color);

  // Draws an array, vector or span of vertices straight from memory. Small draws that follow each other in
  // the same state reach the driver as one.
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

  // How many draws have reached the driver.
  std::size_t DrawCallCount() const;

 private:
  friend class RenderTarget;
  friend class Texture;

  // For resources that end while the device may still be using them.
  static void Forget(const Texture& texture);
  static void Forget(const RenderTarget& target);

  DesktopWindow& window_;
  DrawState state_;
  std::unique_ptr<GlPipeline> pipeline_;
  std::unique_ptr<RenderTarget> frame_;
  RenderTarget* target_ = nullptr;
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
