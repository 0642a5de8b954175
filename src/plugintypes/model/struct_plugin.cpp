/*
 * Loads a structure's objects from text and runs the passes that pose, pick, draw and step one
 * placed instance. The objects belong to the plugin and not to an instance, so a pass goes through
 * BeginPass first, which binds the instance and sets its world matrix. The preview has no
 * instance: it clears the binding and places ModelRoot itself.
 */
#include "plugintypes/model/struct_plugin.h"

#include "foundation/core/scoped_value.h"
#include "plugin/model_reader.h"
#include "plugin/switches/system_switches.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/first_edition.h"
#include "plugintypes/model/model_preview.h"

namespace maravel {

bool CStructPlugin::LoadBody(DataReader& text) {
  ModelReader in(text, *this);
  // Set before ReadTypeInfo, so that an override can replace it, as CSurfacePlugin does.
  mipMap_ = CurrentSettings.structMipMap;
  ReadTypeInfo(in);
  ReadDefinitions(in);
  in.Begin("PrimaryAssembly");
  while (auto object = CObject3D::Parse(in)) {
    NameObject(*object);
    objects_.push_back(std::move(object));
  }
  // The list is complete by now, so a station can look up the parents of its platforms in it.
  ReadAfterObjects(in);
  ReadEffects(in);
  in.End();
  in.RequireEndOfText();

  // Objects load their resources after the whole text has been read, in the order in which they
  // were parsed.
  for (const auto& object : objects_) object->Load(*this);
  LoadResources();
  return true;
}

void CStructPlugin::ReadTypeInfo(ModelReader& in) {
  in.Begin("StructInfo");
  in.End();
}

bool CStructPlugin::LoadOldBody(OldFileReader& in) {
  const std::optional<float> scale = ReadOldScale(in);
  if (!scale) return false;
  mipMap_ = CurrentSettings.structMipMap;
  LoadMainObject(*scale, true);
  return true;
}

void CStructPlugin::LoadMainObject(float scale, bool castShadow) {
  auto object = std::make_unique<CObject3D>("MainObject", kOldModelFileName, scale);
  object->castShadow = castShadow;
  object->Load(*this);
  NameObject(*object);
  objects_.push_back(std::move(object));
  AddObjectSlot();
}

void CStructPlugin::Select() {
  CurrentStructPlugin = this;
  AnnounceSelection(*this);
}

CModelObject* CStructPlugin::FindObject(std::string_view name) { return FindNamedObject(name); }

bool CStructPlugin::SoundEnabled() const { return CurrentSettings.structSound; }

void CStructPlugin::UpdateObjects() {
  for (const auto& object : objects_) object->Update();
}

// A null instance stands for the preview, and is handed on as null to the bindings and the
// effects.
void CStructPlugin::DrawObjects(ModelInstance* instance) {
  BindAnimationStates(instance);
  BindTransformPool(instance);
  for (const auto& object : objects_) object->Draw();
  UpdateInstanceEffects(instance, EffectPhase::Draw);
}

void CStructPlugin::BeginPass(ModelInstance& instance) {
  Bind(instance);
  instance.SetWorldMatrix();
  ComputeCameraDistanceSwitch(instance.pos);
}

void CStructPlugin::PoseInstance(ModelInstance& instance) {
  // Holds the flag down until this method returns, so that UpdateObjects poses without advancing
  // the animation.
  const ScopedValue held(AnimationAdvance, false);
  BeginPass(instance);
  UpdateObjects();
}

void CStructPlugin::TestPickInstance(ModelInstance& instance) {
  BeginPass(instance);
  for (const auto& object : objects_) object->TestPick();
}

void CStructPlugin::RenderInstance(ModelInstance& instance) {
  // No step will come to show a switch that has changed while the simulation is held.
  if (SpeedFactor == 0) {
    PoseInstance(instance);
  } else {
    BeginPass(instance);
  }
  DrawObjects(&instance);
}

void CStructPlugin::AnimateInstance(ModelInstance& instance) {
  BeginPass(instance);
  UpdateObjects();
  UpdateInstanceEffects(&instance, EffectPhase::Update);
}

void CStructPlugin::DrawPreview(Vector3 position, Vector3 direction, Vector3 up) {
  // No binding may linger from the last pass. ModelRoot has to be placed before UpdateObjects,
  // which poses the objects about it.
  Bound = {};
  ModelRoot.SetPosition(position, direction, up);
  ComputeCameraDistanceSwitch(position);
  UpdateObjects();
  DrawObjects(nullptr);
}

void DrawStructPreview(Vector3 position, Vector3 direction, Vector3 up) {
  if (BeginModelPreview(CurrentStructPlugin)) CurrentStructPlugin->DrawPreview(position, direction, up);
}

}  // namespace maravel
