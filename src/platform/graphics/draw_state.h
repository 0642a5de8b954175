// All that a draw depends on besides its vertices. Setting it only stores values; the difference from what
// the driver holds is worked out when something is drawn.
#pragma once

#include <array>

#include "platform/graphics/render_state.h"

namespace maravel {

// The way from a model to the viewport. Products are made when first asked for.
class Transforms {
 public:
  void SetWorld(const Matrix4& world);
  void SetView(const Matrix4& view);
  void SetProjection(const Matrix4& projection);
  void SetViewport(Rect area);

  const Matrix4& World() const { return world_; }
  const Matrix4& View() const { return view_; }
  const Matrix4& Projection() const { return projection_; }
  Rect Viewport() const { return viewport_; }

  const Matrix4& ModelToCamera() const;
  // Takes normals to camera space, but for their length.
  const Matrix4& NormalToCamera() const;

  // The driver's clip space: depth runs from -1 to 1, and y downward, so that row 0 of a picture is its top.
  const Matrix4& ModelToClip() const;
  const Matrix4& ScreenToClip() const { return screenToClip_; }
  const Matrix4& ScreenLinesToClip() const { return screenLinesToClip_; }

  bool MayBeVisible(const Box& box) const;

 private:
  void UpdateCameraToClip();
  void UpdateProducts() const;

  Matrix4 world_, view_, projection_;
  Rect viewport_{0, 0, 1, 1};
  Matrix4 cameraToClip_, screenToClip_, screenLinesToClip_;
  mutable Matrix4 modelToCamera_, modelToClip_, normalToCamera_;
  mutable bool productsStale_ = true, normalsStale_ = true;
};

inline constexpr int kTextureStageCount = 2;

struct DrawState {
  RenderState render;
  Transforms transforms;
  Material material;
  DirectionalLight light;
  std::array<TextureStage, kTextureStageCount> stages;
};

}  // namespace maravel
