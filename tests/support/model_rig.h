// The least that a model plugin and a placed model can be, for testing the language that plugins are
// written in without any plugin type's own blocks.
#pragma once

#include "plugin/model_plugin.h"
#include "plugin/objects/object_3d.h"
#include "support/files.h"

namespace maravel {

// Its body is definitions, then Object3D blocks, then effect statements.
class TestModelPlugin : public CModelPlugin {
 public:
  static constexpr PluginType kType{"Struct", "Struct2.txt"};
  static constexpr PluginType kStationType{"Station", "Station2.txt"};

  explicit TestModelPlugin(std::string directoryName, const PluginType& type = kType)
      : CModelPlugin(type, std::move(directoryName)) {}

  CModelObject* FindObject(std::string_view name) override;
  bool SoundEnabled() const override { return soundEnabled; }

  // The passes. Null is a preview.
  void Step(ModelInstance* instance);
  void Draw(ModelInstance* instance);
  void Pick(ModelInstance& instance);

  bool soundEnabled = true;

 private:
  bool LoadBody(DataReader& text) override;
  void BeginPass(ModelInstance* instance);

  std::vector<std::unique_ptr<CObject3D>> objects_;
};

// Stands for a scene, which plugins never look into.
CScene* TestScene(int number = 0);

class TestInstance : public ModelInstance {
 public:
  explicit TestInstance(CModelPlugin& model) { SetPlugin(&model); }

  CScene* GetScene() const override { return scene; }
  bool IsEditableNow() const override { return true; }
  bool IsWarping() const override { return warping; }

  CScene* scene = TestScene();
  bool warping = false;
};

// A directory for plugins and their files. It starts with "Box.x", a white cube from -0.5 to 0.5 whose face
// toward -z is material 1 and shows the whole texture. TestScene() is the current scene while it lives.
class ModelRig : public TemporaryDirectory {
 public:
  ModelRig();
  ~ModelRig();

  // Adds a header on the body's first line. A fault in the body throws FatalError.
  TestModelPlugin& Load(std::string_view body, const PluginType& type = TestModelPlugin::kType);

  // The fatal message that a body ends in; empty when it loads.
  std::string ErrorOf(std::string_view body, const PluginType& type = TestModelPlugin::kType);

 private:
  std::vector<std::unique_ptr<TestModelPlugin>> plugins_;
};

// An Object3D of Box.x at the origin of its instance.
std::string BoxObject(std::string_view name, std::string_view attributes = {});

}  // namespace maravel
