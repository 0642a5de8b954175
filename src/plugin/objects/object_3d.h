// The Object3D block: a model object that hangs on another one by a joint.
#pragma once

#include <memory>
#include <optional>

#include "plugin/objects/model_object.h"
#include "plugin/objects/scene_node.h"

namespace maravel {

// As made, it is the joint of a first-edition model, which faces backwards.
struct CJoint3D {
  // Nothing when no Joint3D block stands at the cursor.
  static std::optional<CJoint3D> Parse(ModelReader& in);

  // Poses a record by the current records of the parent and the two links.
  void Place(CFrame& frame) const;

  const CModelObject* parent = &ModelRoot;
  Vector3 attachCoord{};  // In the parent's axes.
  Vector3 localCoord{};   // The object's own point that comes to lie there.
  const CModelObject* dirLink = &ModelRoot;
  Vector3 attachDir = -kAxisZ;  // In the axes of dirLink.
  const CModelObject* upLink = &ModelRoot;
  Vector3 attachUp = kAxisY;  // In the axes of upLink.
};

class CObject3D final : public CModelObject, public CSceneNode {
 public:
  using CModelObject::CModelObject;

  // Null when no Object3D block stands at the cursor.
  static std::unique_ptr<CObject3D> Parse(ModelReader& in);

  CModelObject* FindByName(std::string_view name) override { return name == Name() ? this : nullptr; }
  void Load(const CModelPlugin& plugin) override { CModelObject::Load(plugin); }
  void Update() override;
  void AcquireTransforms() override { AcquireTransform(); }
  void TestPick() override { CModelObject::TestPick(); }
  void Draw() override { CModelObject::Draw(); }

 private:
  CJoint3D joint_;
};

}  // namespace maravel
