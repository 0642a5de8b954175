// A software rasteriser compiles anew for each combination of shader, blending, depth and sampler, and only
// when a pixel needs it. So the way to warm a state is to draw with it.

#include "platform/graphics/graphics_device.h"

namespace maravel {
namespace {

// It covers the middle of the target, both in pixels and with no transform.
template <Vertex V>
void DrawTriangle(GraphicsDevice& device) {
  std::array<V, 3> corners{};
  corners[1].position.x = corners[2].position.y = 2;
  device.Draw(Primitive::Triangles, corners);
}

void DrawInterface(GraphicsDevice& device, const Texture& texture) {
  const ScopedState flat(device, {.depthTest = false, .filter = Filter::Point});
  device.SetTexture(nullptr);
  DrawTriangle<ScreenVertex>(device);
  device.SetTexture(&texture);
  DrawTriangle<TexturedScreenVertex>(device);
}

void DrawScenery(GraphicsDevice& device, const Texture* texture) {
  device.SetTexture(texture);
  for (const ColorF specular : {ColorF{}, ColorF{1, 1, 1, 1}}) {
    device.SetMaterial({.specular = specular});
    DrawTriangle<MeshVertex>(device);
  }
  device.SetMaterial({});
  texture ? DrawTriangle<LitTexturedVertex>(device) : DrawTriangle<LitVertex>(device);
}

}  // namespace

void GraphicsDevice::WarmUp() {
  const DrawState saved = state_;
  RenderTarget* const savedTarget = target_;
  const std::unique_ptr<RenderTarget> scratch = CreateRenderTarget({4, 4});
  if (!scratch) return;

  state_ = {.render = {.cull = Cull::None, .filter = saved.render.filter}};
  SetRenderTarget(scratch.get());
  const Texture plain(Image(2, 2, kWhite)), mipped(Image(2, 2, kWhite), Texture::kFullMipChain);
  DrawInterface(*this, plain);
  for (const Texture* texture : {static_cast<const Texture*>(nullptr), &plain, &mipped}) {
    DrawScenery(*this, texture);
  }

  SetRenderTarget(savedTarget);
  state_ = saved;
  SetViewport(saved.transforms.Viewport());
}

}  // namespace maravel
