#include "platform/graphics/draw_state.h"

#include <algorithm>

namespace maravel {

void Transforms::SetWorld(const Matrix4& world) {
  world_ = world;
  productsStale_ = normalsStale_ = true;
}

void Transforms::SetView(const Matrix4& view) {
  view_ = view;
  productsStale_ = normalsStale_ = true;
}

void Transforms::SetProjection(const Matrix4& projection) {
  projection_ = projection;
  UpdateCameraToClip();
}

void Transforms::SetViewport(Rect area) {
  viewport_ = area;
  UpdateCameraToClip();
}

// Our pixel centres lie on integers and the driver's between them, so everything moves by half a pixel.
void Transforms::UpdateCameraToClip() {
  const Vector2 half{1.0f / std::max(viewport_.width, 1), 1.0f / std::max(viewport_.height, 1)};
  cameraToClip_ = projection_ * Matrix4::FromAxes(kAxisX, -kAxisY, kAxisZ * 2, {half.x, half.y, -1});
  screenToClip_ =
      Matrix4::FromAxes(kAxisX * (2 * half.x), kAxisY * (2 * half.y), {},
                        {(1 - 2.0f * viewport_.x) * half.x - 1, (1 - 2.0f * viewport_.y) * half.y - 1, -1});

  // Mesa omits the first pixel instead of the last of an upward line whose ends lie exactly on pixel centres.
  constexpr float kOffCentre = -1.0f / 64;
  screenLinesToClip_ = Matrix4::Translation({kOffCentre, kOffCentre, 0}) * screenToClip_;
  productsStale_ = true;
}

void Transforms::UpdateProducts() const {
  modelToCamera_ = world_ * view_;
  modelToClip_ = modelToCamera_ * cameraToClip_;
  productsStale_ = false;
}

const Matrix4& Transforms::ModelToCamera() const {
  if (productsStale_) UpdateProducts();
  return modelToCamera_;
}

const Matrix4& Transforms::ModelToClip() const {
  if (productsStale_) UpdateProducts();
  return modelToClip_;
}

// The cofactors are the inverse transpose times the determinant, of which only the sign matters.
const Matrix4& Transforms::NormalToCamera() const {
  if (normalsStale_) {
    const Matrix4& toCamera = ModelToCamera();
    const Vector3 x = toCamera.Row(0), y = toCamera.Row(1), z = toCamera.Row(2);
    const float sign = Dot(x, Cross(y, z)) < 0 ? -1 : 1;
    normalToCamera_ = Matrix4::FromAxes(Cross(y, z) * sign, Cross(z, x) * sign, Cross(x, y) * sign);
    normalsStale_ = false;
  }
  return normalToCamera_;
}

bool Transforms::MayBeVisible(const Box& box) const {
  // Keeps rounding from hiding what lies on a plane of the frustum.
  constexpr float kSlack = 1.000001f;

  const Matrix4& toClip = ModelToClip();
  const Vector3 center = box.Center(), extent = box.max - center;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-1.0f, 1.0f}) {
      const Vector3 inward = toClip.Column(3) * kSlack + toClip.Column(axis) * side;
      const float offset = toClip.m[3][3] * kSlack + toClip.m[3][axis] * side;
      const float reach = Dot(extent, {std::abs(inward.x), std::abs(inward.y), std::abs(inward.z)});
      if (Dot(center, inward) + offset + reach < 0) return false;
    }
  }
  return true;
}

}  // namespace maravel
