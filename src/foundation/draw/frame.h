// A node of the scene: a mesh placed by a matrix, relative to a parent. It owns neither.
// Every part of every vehicle is posed each frame, so placing is inline.
#pragma once

#include <optional>

#include "foundation/draw/immediate.h"
#include "foundation/draw/mesh.h"

namespace maravel {

enum class PickSides { Front = 1, Back = 2, Both = 3 };

struct PickHit {
  Vector3 point;
  std::array<Vector3, 3> triangle;
};

class CFrame {
 public:
  // Drops any rotation and keeps the parent.
  CFrame& SetMesh(CMesh* mesh, Vector3 position = {}, float scale = 1) {
    mesh_ = mesh;
    scale_ = scale;
    local_ = Matrix4::FromAxes(kAxisX * scale, kAxisY * scale, kAxisZ * scale, position);
    return *this;
  }
  CMesh* GetMesh() const { return mesh_; }

  void SetParent(const CFrame* parent) { parent_ = parent; }
  const CFrame* GetParent() const { return parent_; }

  // The local matrix, whose axes have the length GetScale().
  const Matrix4& GetMatrix() const { return local_; }
  void SetMatrix(const Matrix4& local) { local_ = local; }

  void SetTranslation(Vector3 position) { local_.SetRow(3, position); }
  // In world units, whatever the parent's scale.
  void SetPosition(Vector3 position) { SetTranslation(Unscaled(position, GetParentScale())); }
  // Along its own axes, whatever their length.
  void Translate(Vector3 by) { SetTranslation(TransformPoint(Unscaled(by, scale_), local_)); }

  void SetScale(float scale) {
    SetScale3({scale, scale, scale});
    scale_ = scale;
  }
  // Afterwards the scale reads 1.
  void SetScale3(Vector3 scale) {
    if (scale_ == 0) SetAxes(kAxisX, kAxisY, kAxisZ);  // Axes of length 0 have lost their direction.
    const Vector3 by = Unscaled(scale, scale_);
    SetAxes(GetAxisX() * by.x, GetAxisY() * by.y, GetAxisZ() * by.z);
    scale_ = 1;
  }

  // Radians, about its own axes.
  void RotateX(float angle) { Turn(1, 2, angle); }
  void RotateY(float angle) { Turn(2, 0, angle); }
  void RotateZ(float angle) { Turn(0, 1, angle); }
  void RotateAxis(Vector3 axis, float angle) { local_ = Matrix4::Rotation(axis, angle) * local_; }

  // Points Z along `direction`, which must not be parallel to `up`.
  void SetDirection(Vector3 direction, Vector3 up) {
    const Vector3 z = Normalize(direction);
    const Vector3 x = Normalize(Cross(up, z));
    SetAxes(x * scale_, Normalize(Cross(z, x)) * scale_, z * scale_);
  }
  void SetTarget(Vector3 point) { SetDirection(point - GetWorldPosition(), kAxisY); }

  Vector3 GetAxisX() const { return local_.Row(0); }
  Vector3 GetAxisY() const { return local_.Row(1); }
  Vector3 GetAxisZ() const { return local_.Row(2); }
  Vector3 GetTranslation() const { return local_.Row(3); }
  Vector3 GetScaledPosition() const { return GetTranslation() * GetParentScale(); }
  float GetScale() const { return scale_; }

  Matrix4 GetWorldMatrix() const {
    Matrix4 world = local_;
    for (const CFrame* above = parent_; above; above = above->parent_) world = world * above->local_;
    return world;
  }
  Vector3 GetWorldAxisX() const { return DirectionToWorld(GetAxisX()); }
  Vector3 GetWorldAxisY() const { return DirectionToWorld(GetAxisY()); }
  Vector3 GetWorldAxisZ() const { return DirectionToWorld(GetAxisZ()); }
  Vector3 GetWorldPosition() const { return PointToWorld(GetTranslation()); }
  float GetWorldScale() const { return scale_ * GetParentScale(); }

  // Without a mesh, 0 and the local translation.
  float GetWorldRadius() const { return mesh_ ? mesh_->Radius() * GetWorldScale() : 0; }
  Vector3 GetWorldCenter() const {
    return mesh_ ? PointToWorld(TransformPoint(mesh_->Center(), local_)) : GetTranslation();
  }
  BoxCorners GetWorldBox() const;

  // Rough tests that heed only the frame's own scale; the sphere's centre does not turn with the frame.
  void GetBoundingSphere(Vector3& center, float& radius) const;
  bool HitSphere(Vector3 origin, Vector3 direction) const;
  bool HitBox(Vector3 origin, Vector3 direction) const;
  bool IsOnScreen() const;

  // The nearest triangle in front of the ray's origin, in world coordinates.
  std::optional<PickHit> Pick(Vector3 origin, Vector3 direction, PickSides sides = PickSides::Front) const;

  void SetSubsetFlags(SubsetFlags flags) const {
    if (mesh_) mesh_->SetSubsetFlags(flags);
  }

  // The passes of CMesh; nothing without one.
  void Draw(MeshAttributes* attributes) const;
  void DrawPlain() const;
  void DrawFaded(float factor) const;
  void DrawAmbientOnly() const;
  void DrawFlatAmbient(float factor) const;
  void DrawWithTexture(const Texture* texture) const;
  void DrawWithMaterial(const Material& material) const;
  // Flattened by a planar projection, in the projection colour.
  void DrawProjected(const Matrix4& projection) const;

 private:
  static Vector3 Unscaled(Vector3 v, float scale) { return scale != 0 ? v / scale : v; }

  float GetParentScale() const { return parent_ ? parent_->GetWorldScale() : 1; }

  void SetAxes(Vector3 x, Vector3 y, Vector3 z) { local_ = Matrix4::FromAxes(x, y, z, GetTranslation()); }

  // Turns one axis toward another.
  void Turn(int from, int toward, float angle) {
    const float cosine = std::cos(angle), sine = std::sin(angle);
    const Vector3 a = local_.Row(from), b = local_.Row(toward);
    local_.SetRow(from, a * cosine + b * sine);
    local_.SetRow(toward, b * cosine - a * sine);
  }

  // From the parent's coordinates.
  Vector3 DirectionToWorld(Vector3 v) const {
    for (const CFrame* above = parent_; above; above = above->parent_)
      v = TransformDirection(v, above->local_);
    return v;
  }
  Vector3 PointToWorld(Vector3 p) const {
    for (const CFrame* above = parent_; above; above = above->parent_) p = TransformPoint(p, above->local_);
    return p;
  }

  Matrix4 local_;
  CMesh* mesh_ = nullptr;
  const CFrame* parent_ = nullptr;
  float scale_ = 1;
};

void SetProjectionColor(ColorF color);

// Whether any of the points lies inside the box.
bool PointsInBox(const BoxCorners& box, const BoxCorners& points);

}  // namespace maravel
