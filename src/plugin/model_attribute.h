// A statement that changes how a model object looks or moves. Attributes belong to the plugin and serve all
// its instances; what differs between instances lives in the bound instance's states.
#pragma once

#include <memory>

namespace maravel {

class CFrame;
class CMesh;
class CModelObject;
class CModelPlugin;

// Which operations of an attribute do something. Lists skip the others.
using AttributeKinds = unsigned;
inline constexpr AttributeKinds kChangesMaterial = 1;
inline constexpr AttributeKinds kChangesModel = 2;
inline constexpr AttributeKinds kChangesTransform = 4;

struct ScaledMesh {
  std::shared_ptr<CMesh> mesh;
  float scale = 1;
};

enum class DrawPhase { Main, AfterShadows, Transparent };

// One drawing of one object. In the main phase attributes ask for the later ones.
struct MaterialPass {
  DrawPhase phase = DrawPhase::Main;
  bool hasAfterShadowParts = false;
  bool hasTransparentParts = false;
};

class CModelAttribute {
 public:
  virtual ~CModelAttribute() = default;

  virtual AttributeKinds Kind() const { return kChangesMaterial; }

  // Once, when the object is loaded, whether or not the attribute's case is active.
  virtual void Prepare(const CModelPlugin& /*plugin*/) {}
  virtual void Register(CModelObject& /*object*/) {}

  // While the attribute's case is active.
  virtual const ScaledMesh* GetModel() const { return nullptr; }
  virtual void ApplyTransform(CFrame& /*frame*/) {}
  virtual void ApplyMaterial(CMesh& /*mesh*/, MaterialPass& /*pass*/) const {}

  // Ends every update of the object, for movers that have called its AddMover. One that ApplyTransform has
  // not reached in this update runs backwards here; either way it is then ready for the next.
  virtual void FinishTransform(CFrame& /*frame*/) {}
};

}  // namespace maravel
