// How the parts of a car are posed. Each is drawn in its own Z-Y plane, the car's side view; it is turned
// until a line of that plane points where it must in the world, and then moved onto its joint.
#pragma once

#include <optional>

#include "plugin/objects/model_object.h"

namespace maravel {

// A point or a direction in a side view. Files write it in this order.
struct VectorZY {
  static VectorZY Read(ModelReader& in, std::string_view key);

  float z = 0, y = 0;
};

constexpr VectorZY operator+(VectorZY a, VectorZY b) { return {a.z + b.z, a.y + b.y}; }
constexpr VectorZY operator-(VectorZY a, VectorZY b) { return {a.z - b.z, a.y - b.y}; }
constexpr VectorZY operator*(VectorZY v, float s) { return {v.z * s, v.y * s}; }

// Where a part rests on another, or on a predefined frame.
struct CJointZY {
  static CJointZY ReadZY(ModelReader& in);   // A JointZY block.
  static CJointZY ReadZYX(ModelReader& in);  // A JointZYX block, which may also lie to one side.

  // In the world, by the parent's current record.
  Vector3 Point() const { return parent->PointToWorld({attachX, attachCoord.y, attachCoord.z}); }
  // The parent's sideways axis, with its Turn undone.
  Vector3 Side() const {
    const CFrame& frame = parent->CurrentFrame();
    return frame.GetAxisX() / (parent->turn ? -frame.GetScale() : frame.GetScale());
  }

  const CModelObject* parent = nullptr;
  VectorZY attachCoord{};  // In the parent's axes.
  VectorZY localCoord{};   // In the part's own.
  float attachX = 0;
};

// Follows `value` while that is small, and levels off toward the size of `limit`, which is not 0.
inline float Saturate(float value, float limit) {
  limit = std::abs(limit);
  return std::copysign(limit * std::expm1(-std::abs(value) / limit), value);
}

// Orthonormal axes and an origin, in the world.
struct PartPose {
  // The two directions are at right angles. Nothing when either is zero.
  static std::optional<PartPose> Facing(Vector3 forward, Vector3 up, Vector3 origin = {});

  Vector3 right, up, forward, origin;
};

class CTrainPart : public CModelObject {
 public:
  using CModelObject::CModelObject;

 protected:
  // The pose in which the part's own `line` points along the unit vector `toward`, its plane stands across
  // `side`, and its own point `local` lies on `point`. Nothing when those do not decide it.
  std::optional<PartPose> Aim(VectorZY line, Vector3 toward, Vector3 side, VectorZY local,
                              Vector3 point) const;

  // Takes the part's record. Without a pose it stays where it was.
  CFrame& Place(const std::optional<PartPose>& pose);
};

}  // namespace maravel
