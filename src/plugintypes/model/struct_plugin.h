// A model that is placed in a scene: one tree of objects, and the passes that pick, draw and step one
// instance of it. Stations and surfaces are structures with a type block of their own.
#pragma once

#include "plugin/model_plugin.h"
#include "plugin/objects/object_3d.h"

namespace maravel {

class CStructPlugin : public CModelPlugin {
 public:
  static constexpr PluginType kType{"Struct", "Struct2.txt", "Vessel", "Struct.txt"};

  explicit CStructPlugin(std::string directoryName, const PluginType& type = kType)
      : CModelPlugin(type, std::move(directoryName)) {}

  void Select() override;
  CModelObject* FindObject(std::string_view name) override;
  bool SoundEnabled() const override;

  // The n-th of an instance's frame records belongs to the n-th object.
  const std::vector<std::unique_ptr<CObject3D>>& Objects() const { return objects_; }

  // Poses the objects of whatever is bound, about ModelRoot.
  void UpdateObjects();

  // The passes. Each binds the instance itself.
  void PoseInstance(ModelInstance& instance);  // Without time passing: for one just made, read or moved.
  void TestPickInstance(ModelInstance& instance);
  void RenderInstance(ModelInstance& instance);
  void AnimateInstance(ModelInstance& instance);

  // Draws the plugin without an instance, with the values that its switch definitions hold.
  void DrawPreview(Vector3 position, Vector3 direction, Vector3 up);

 protected:
  virtual void ReadTypeInfo(ModelReader& in);
  virtual void ReadAfterObjects(ModelReader& /*in*/) {}

  bool LoadOldBody(OldFileReader& in) override;
  // All that a first-edition plugin has.
  void LoadMainObject(float scale, bool castShadow);

 private:
  bool LoadBody(DataReader& text) final;
  void BeginPass(ModelInstance& instance);
  void DrawObjects(ModelInstance* instance);

  std::vector<std::unique_ptr<CObject3D>> objects_;
};

// The current structure plugin, unless a folder is chosen in its place.
void DrawStructPreview(Vector3 position, Vector3 direction, Vector3 up);

}  // namespace maravel
