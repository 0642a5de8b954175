/*
 * Loads small model plugins from text and takes them through the passes of a frame without a
 * layout. Every pass begins with BeginPass, which binds the instance or clears the binding, and
 * then visits the objects in the order of the text. ModelRig resets the globals that the model
 * code reads and owns the plugins, so the references that Load returns last as long as the rig.
 */
#include "support/model_rig.h"

#include "plugin/effects/particles.h"
#include "plugin/model_reader.h"
#include "plugin/objects/deferred_draws.h"
#include "plugin/objects/pick_query.h"
#include "plugin/switches/system_switches.h"
#include "plugin/world.h"
#include "support/observers.h"

namespace maravel {
namespace {

// A cube with sides of 1 about the origin, with one normal for each face. The first face, at z =
// -0.5, has the second material to itself, and the other five share the first.
constexpr std::string_view kBox = R"(xof 0303txt 0032
Mesh {
  8; -0.5;0.5;-0.5;, 0.5;0.5;-0.5;, 0.5;-0.5;-0.5;, -0.5;-0.5;-0.5;,
     -0.5;0.5;0.5;, 0.5;0.5;0.5;, 0.5;-0.5;0.5;, -0.5;-0.5;0.5;;
  6; 4;0,1,2,3;, 4;5,4,7,6;, 4;4,5,1,0;, 4;3,2,6,7;, 4;4,0,3,7;, 4;1,5,6,2;;
  MeshNormals {
    6; 0;0;-1;, 0;0;1;, 0;1;0;, 0;-1;0;, -1;0;0;, 1;0;0;;
    6; 4;0,0,0,0;, 4;1,1,1,1;, 4;2,2,2,2;, 4;3,3,3,3;, 4;4,4,4,4;, 4;5,5,5,5;;
  }
  MeshTextureCoords { 8; 0;0;, 1;0;, 1;1;, 0;1;, 0;0;, 1;0;, 1;1;, 0;1;; }
  MeshMaterialList {
    2; 6; 1,0,0,0,0,0;;
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }
  }
}
)";

}  // namespace

// Gives the first object of that name, or null. The plugin keeps ownership.
CModelObject* TestModelPlugin::FindObject(std::string_view name) {
  for (const auto& object : objects_) {
    if (object->Name() == name) return object.get();
  }
  return nullptr;
}

bool TestModelPlugin::LoadBody(DataReader& text) {
  ModelReader in(text, *this);
  // The text must hold definitions, objects and effects in this order. Parse ends the list by
  // returning null, and whatever is left after the effects is an error.
  ReadDefinitions(in);
  while (auto object = CObject3D::Parse(in)) objects_.push_back(std::move(object));
  ReadEffects(in);
  in.RequireEndOfText();
  // A second pass, so objects_ is complete before any object loads.
  for (const auto& object : objects_) object->Load(*this);
  LoadResources();
  return true;
}

void TestModelPlugin::BeginPass(ModelInstance* instance) {
  if (instance) {
    Bind(*instance);
    instance->SetWorldMatrix();
  } else {
    // Without an instance the binding is cleared, so nothing from the last instance reaches this
    // pass.
    Bound = {};
  }
}

void TestModelPlugin::Step(ModelInstance* instance) {
  BeginPass(instance);
  // The animations advance before the objects update, so the objects see this step's values.
  if (instance) instance->TickAnimations();
  for (const auto& object : objects_) object->Update();
  UpdateInstanceEffects(instance, EffectPhase::Update);
}

void TestModelPlugin::Draw(ModelInstance* instance) {
  BeginPass(instance);
  BindAnimationStates(instance);
  for (const auto& object : objects_) object->Draw();
  UpdateInstanceEffects(instance, EffectPhase::Draw);
}

void TestModelPlugin::Pick(ModelInstance& instance) {
  BeginPass(&instance);
  // Set before the tests, so that a hit can be tied to this instance.
  PickQuery.currentInstance = &instance;
  for (const auto& object : objects_) object->TestPick();
}

CScene* TestScene(int number) {
  // Eight distinct addresses that stand for scenes. They may be compared but never dereferenced,
  // as no CScene lives there. A number outside 0 to 7 throws.
  static std::array<void*, 8> scenes;
  return reinterpret_cast<CScene*>(&scenes.at(number));
}

ModelRig::ModelRig() {
  Write("Box.x", kBox);
  CurrentScene = TestScene();
  SystemSwitches = {};
  ModelRoot.SetPosition({}, kAxisZ, kAxisY);
}

ModelRig::~ModelRig() {
  // The global particles and deferred draws are cleared here, while plugins_ and its models still
  // exist.
  ClearParticles();
  ClearDeferredDraws();
  CurrentScene = nullptr;
}

TestModelPlugin& ModelRig::Load(std::string_view body, const PluginType& type) {
  const std::string header = Format(
      R"(PluginHeader{ MaravelVersion = 2.13; PluginType = %s; PluginName = "Test"; PluginAuthor = ""; } )",
      type.name);
  // The list holds pointers, so the reference stays good when later loads make the list grow.
  TestModelPlugin& plugin = *plugins_.emplace_back(std::make_unique<TestModelPlugin>("Test", type));
  plugin.Load(Write(type.fileName, header + std::string(body)));
  plugin.EnsureLoaded();
  return plugin;
}

std::string ModelRig::ErrorOf(std::string_view body, const PluginType& type) {
  return FatalMessageOf([&] { Load(body, type); });
}

std::string BoxObject(std::string_view name, std::string_view attributes) {
  // `attributes` goes in as it stands, so each one must bring its own semicolon.
  return "Object3D \"" + std::string(name) + "\"{ ModelFileName = \"Box.x\"; " + std::string(attributes) +
         " Joint3D \"_LOCAL\"{ AttachCoord = (0, 0, 0); } }\n";
}

}  // namespace maravel
