/*
 * Hands each draw to the pipeline together with state_, the block that Change only edits and that
 * the pipeline reads when a draw arrives. Small draws may be held back there, so whatever moves
 * the viewport or framebuffer, reads pixels or ends a texture flushes first, and earlier draws
 * keep the conditions they were issued under. LivingDevice lets dying textures and targets detach
 * themselves, and does nothing for those that outlive the device.
 */
#include "platform/graphics/graphics_device.h"

#include <algorithm>

#include "platform/graphics/gl/driver.h"
#include "platform/graphics/gl/pipeline.h"
#include "platform/window/desktop_window.h"

namespace maravel {
namespace {

GraphicsDevice* LivingDevice = nullptr;

Rect Whole(Point size) { return {0, 0, size.x, size.y}; }

template <class T>
void Take(T& field, const std::optional<T>& change) {
  // Tests whether a value is present, not the value itself, so a change to `false` is still
  // applied.
  if (change) field = *change;
}

}  // namespace

RenderTarget::RenderTarget(std::unique_ptr<GlFramebuffer> framebuffer)
    : framebuffer_(std::move(framebuffer)) {}

// The body runs before framebuffer_ is destroyed, so held-back draws can still reach it and the
// device has moved off it in time.
RenderTarget::~RenderTarget() { GraphicsDevice::Forget(*this); }

Point RenderTarget::Size() const { return framebuffer_->Size(); }

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(DesktopWindow& window, Point frameSize) {
  // The context has to exist before PrepareDriver and before the constructor builds the pipeline.
  if (LivingDevice || !window.CreateContext()) return nullptr;
  PrepareDriver();
  auto device = std::make_unique<GraphicsDevice>(window);
  const Point largest = device->Capabilities().maxFrameSize;
  if (frameSize.x > largest.x || frameSize.y > largest.y) return nullptr;
  device->frame_ = device->CreateRenderTarget(frameSize);
  // Also catches sizes below 1, which the check against the maximum lets through. Returning
  // destroys the device, which clears LivingDevice and the context, so Create can be called again.
  if (!device->frame_) return nullptr;
  device->SetRenderTarget(nullptr);
  return device;
}

GraphicsDevice::GraphicsDevice(DesktopWindow& window)
    : window_(window), pipeline_(std::make_unique<GlPipeline>()) {
  LivingDevice = this;
}

GraphicsDevice::~GraphicsDevice() {
  // Cleared first because frame_ is destroyed after this body, and its destructor would otherwise
  // call back into the dying device.
  LivingDevice = nullptr;
  GlObject::AbandonAll();
  window_.DestroyContext();
}

void GraphicsDevice::Forget(const Texture& texture) {
  if (!LivingDevice) return;
  // Held-back draws may still need the texture, whose uploaded copy exists until its destructor
  // body ends.
  LivingDevice->pipeline_->Flush();
  for (TextureStage& stage : LivingDevice->state_.stages) {
    if (stage.texture == &texture) stage.texture = nullptr;
  }
}

void GraphicsDevice::Forget(const RenderTarget& target) {
  if (LivingDevice && LivingDevice->target_ == &target) LivingDevice->SetRenderTarget(nullptr);
}

DeviceCapabilities GraphicsDevice::Capabilities() const { return QueryCapabilities(); }

void GraphicsDevice::Change(const StateChange& change) {
  RenderState& state = state_.render;
  Take(state.lighting, change.lighting);
  Take(state.specular, change.specular);
  Take(state.ambient, change.ambient);
  Take(state.diffuseSource, change.diffuseSource);
  Take(state.ambientSource, change.ambientSource);
  Take(state.blend, change.blend);
  Take(state.alphaTest, change.alphaTest);
  Take(state.depthTest, change.depthTest);
  Take(state.depthWrite, change.depthWrite);
  Take(state.cull, change.cull);
  Take(state.stencil, change.stencil);
  Take(state.filter, change.filter);
}

bool GraphicsDevice::MayBeVisible(const Box& box) const { return state_.transforms.MayBeVisible(box); }

void GraphicsDevice::SetViewport(Rect area, float minDepth, float maxDepth) {
  // glViewport rejects negative sizes and would keep its old area while the transforms took the
  // new one.
  area.width = std::max(area.width, 0);
  area.height = std::max(area.height, 0);
  pipeline_->Flush();
  state_.transforms.SetViewport(area);
  glViewport(area.x, area.y, area.width, area.height);
  glDepthRange(minDepth, maxDepth);
}

void GraphicsDevice::Clear(std::optional<Color> color) {
  // glClear ignores the viewport, so a partial one is passed as a rectangle: on a 640 x 480
  // target, {0, 0, 320, 480} is passed on, while {0, 0, 640, 480} becomes nullopt.
  const bool whole = Viewport() == Whole(target_->Size());
  pipeline_->Clear(whole ? std::nullopt : std::optional(Viewport()), color);
}

void GraphicsDevice::Draw(Primitive primitive, VertexFormat format, std::span<const std::byte> vertices) {
  pipeline_->Draw(state_, primitive, format, vertices);
}

void GraphicsDevice::Draw(Primitive primitive, const Geometry& geometry, int first, int count) {
  pipeline_->Draw(state_, primitive, geometry, first, count);
}

std::unique_ptr<RenderTarget> GraphicsDevice::CreateRenderTarget(Point size) {
  if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > Capabilities().maxTextureSize)
    return nullptr;
  auto framebuffer = std::make_unique<GlFramebuffer>(size);
  if (!framebuffer->IsComplete()) return nullptr;

  pipeline_->Flush();
  framebuffer->Bind();
  pipeline_->Clear(std::nullopt, kBlack);
  // target_ is still null while Create makes the frame itself.
  if (target_) target_->framebuffer_->Bind();
  return std::make_unique<RenderTarget>(std::move(framebuffer));
}

void GraphicsDevice::SetRenderTarget(RenderTarget* target) {
  pipeline_->Flush();
  target_ = target ? target : frame_.get();
  target_->framebuffer_->Bind();
  // Resets the depth range to 0..1 as well, so a caller's own viewport must be set after the
  // target.
  SetViewport(Whole(target_->Size()));
}

Image GraphicsDevice::ReadPixels(const RenderTarget* target) {
  pipeline_->Flush();
  // Null reads the frame even while another target is being drawn into.
  return (target ? *target : *frame_).framebuffer_->ReadPixels();
}

void GraphicsDevice::Present() {
  pipeline_->Flush();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const Point windowSize = window_.DrawableSize();
  const Rect area = FitInside(frame_->Size(), windowSize);
  if (area != Whole(windowSize)) pipeline_->Clear(std::nullopt, kBlack);
  pipeline_->OpenWriteMasks();
  frame_->framebuffer_->CopyToWindow(area);
  window_.SwapBuffers();
  // Drawing resumes in the current target, which need not be the frame.
  target_->framebuffer_->Bind();
}

std::size_t GraphicsDevice::DrawCallCount() const { return pipeline_->DrawCallCount(); }

}  // namespace maravel
