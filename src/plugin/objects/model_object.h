// One mesh of a model plugin with its scale and attributes. Where it stands is not its own to know: every
// pass takes one frame record of the bound instance for each object, always in the same order.
#pragma once

#include <string>

#include "foundation/draw/frame.h"
#include "plugin/model_instance.h"
#include "plugin/switches/attribute_case.h"

namespace maravel {

enum class ObjectKind { Plain = 0, Axle = 1 };

// Joints and effects refer to objects by address, so they neither move nor copy.
class CModelObject {
 public:
  explicit CModelObject(std::string name, std::string modelFileName = {}, float scale = 1);
  CModelObject(const CModelObject&) = delete;
  CModelObject& operator=(const CModelObject&) = delete;
  virtual ~CModelObject() = default;

  virtual ObjectKind GetKind() const { return ObjectKind::Plain; }
  const std::string& Name() const { return name_; }

  // From ModelFileName to the last attribute. Counts the object in its plugin.
  void Parse(ModelReader& in);
  // Once the whole body has been read.
  void Load(const CModelPlugin& plugin);
  void AddMover(CModelAttribute& mover) { movers_.push_back(&mover); }

  // Takes the bound instance's next record, or the object's own when none is bound.
  CFrame& AcquireTransform() {
    if (Bound.frames.empty()) return *(current_ = &own_);
    current_ = &Bound.frames.front();
    Bound.frames = Bound.frames.subspan(1);
    return *current_;
  }
  // The record taken last. Frame records have no parents: their local matrix is their world matrix.
  const CFrame& CurrentFrame() const { return *current_; }

  // Resets a record to the origin, with the object's model or the one that an attribute puts in its place.
  // The record's scale is never quite 0, so it is safe to divide by.
  void SetFrameMesh(CFrame& frame) const;
  // Poses the object's own record.
  void SetPosition(Vector3 position, Vector3 direction, Vector3 up);

  // From the axes of the current record into the world. Lengths are metres whatever the scale.
  Vector3 PointToWorld(Vector3 local) const { return current_->GetTranslation() + DirectionToWorld(local); }
  Vector3 DirectionToWorld(Vector3 local) const {
    return TransformDirection(local / current_->GetScale(), current_->GetMatrix());
  }

  // Each takes a record.
  void TestPick();
  void Draw();

  // Draws only the parts that belong to a later phase.
  void DrawPass(const CFrame& frame, DrawPhase phase) const;

  bool turn = false;  // Train parts are posed upside down.
  bool castShadow = true;

 protected:
  void ApplyMovers(CFrame& frame) const {
    attributes_.ApplyTransform(frame);
    for (CModelAttribute* mover : movers_) mover->FinishTransform(frame);
  }

 private:
  MaterialPass DrawWithAttributes(const CFrame& frame, DrawPhase phase) const;

  std::string name_;
  std::string modelFileName_;
  ScaledMesh model_;
  bool drawsAttributes_ = true;  // First-edition plugins draw their meshes plainly.
  CAttributeCase attributes_;
  std::vector<CModelAttribute*> movers_;
  CFrame own_;
  CFrame* current_ = &own_;
};

// The predefined frames, on which a plugin's objects may hang.
extern CModelObject WorldObject;   // "_WORLD", which never moves.
extern CModelObject ModelRoot;     // "_LOCAL", the pose of the instance at hand.
extern CModelObject CameraObject;  // "_CAMERA"
extern CModelObject SunObject;     // "_LIGHT"

CModelObject* FindPredefinedFrame(std::string_view name);

// One of the plugin's objects, else a predefined frame.
CModelObject* FindObject3D(CModelPlugin& plugin, std::string_view name);

}  // namespace maravel
