// A structure: a placed model that stands still in a scene. Stations, and scenes themselves with their
// ground, are structures too.
#pragma once

#include "layout/object_ids.h"
#include "layout/scene/placed_model.h"
#include "layout/track/picking.h"

namespace maravel {

class CStructPlugin;

struct Pose {
  Vector3 position{}, direction = kAxisZ, up = kAxisY;
};

class CStruct : public CPlacedModel, public Addressable {
 public:
  // For the reader.
  explicit CStruct(CScene& scene) : scene_(&scene) {}
  // With the switch values that the plugin holds now.
  CStruct(CScene& scene, CStructPlugin* structPlugin, const Pose& pose);

  CScene* GetScene() const override { return scene_; }
  bool IsEditableNow() const override;
  bool IsSelected() const { return flags & kSelected; }

  // Asks before it deletes.
  void OnDeleteKey() override;

  // Tests the model against PickQuery, and keeps the flags.
  void Pick(PickKind kind);
  void Draw();

  // What stands inside its block.
  void Read(DataReader& in);
  void Write(LayoutWriter& out) const;

 protected:
  CStructPlugin* StructPlugin() const;

  void Update() override;
  // Sets the system switches that describe this model, before every pass over it.
  virtual void PreUpdate() {}

  virtual const std::string& DeleteQuestion() const;
  virtual void DeleteFromScene();

 private:
  CScene* scene_;
};

}  // namespace maravel
