// The base of structures, stations, surfaces and trains: their switches, texture animations and effect
// program, and the binding of an instance's state before the shared object tree is updated or drawn.
#pragma once

#include <deque>
#include <unordered_map>

#include "plugin/model_instance.h"
#include "plugin/plugin.h"
#include "plugin/switches/effect_case.h"
#include "plugin/switches/switch_def.h"

namespace maravel {

class CListView;
class CModelObject;
class CSoundEffect;
class CTexAnimation;

class CModelPlugin : public CPlugin {
 public:
  CModelPlugin(const PluginType& type, std::string directoryName);
  ~CModelPlugin() override;

  // Names are compared exactly. While the body is being read, only what stands before is found.
  virtual CModelObject* FindObject(std::string_view name) = 0;
  // Makes an object that has been read whole one that FindNamedObject finds; the first of a name stays.
  void NameObject(CModelObject& object);
  CSwitchDef* FindSwitch(std::string_view name);
  CTexAnimation* FindAnimation(std::string_view name);
  CSwitchDef* GetSwitchDef(int index);

  // Whether the settings let this type of plugin be heard.
  virtual bool SoundEnabled() const = 0;

  // Statements ask for their share of every instance's state as they are read, and get its index. The
  // order of the slots is that of the states in a layout file.
  void AddObjectSlot() { ++objectCount_; }
  std::size_t AddMoverSlot() { return moverCount_++; }
  std::size_t AddParticleSlot() { return particleCount_++; }
  std::size_t AddSoundSlot(CSoundEffect& effect);  // The effect stays the caller's.
  std::size_t ObjectCount() const { return objectCount_; }

  // The values that the definitions hold now. Missing ones become 0; false unless the count was right.
  bool SetSwitchValues(std::span<const int> values);
  void GetSwitchValues(std::vector<int>& values) const;

  // Sets, in an instance of this plugin, every switch that has the GroupCommon key of `definition`.
  void SetSwitchByName(ModelInstance& instance, const CSwitchDef& definition, int value);
  void CopyGroupCommonSwitches(ModelInstance& target, ModelInstance& source);

  // Binding. Null binds the objects' and attributes' own records, for a preview.

  void Bind(ModelInstance& instance);  // The next three.
  void BindSwitches(ModelInstance& instance);
  void BindTransformPool(ModelInstance* instance);  // Before every pass over the objects.
  void BindObjectStates(ModelInstance* instance);
  void BindAnimationStates(ModelInstance* instance);

  // Fills the empty state of an instance.
  void InitInstance(ModelInstance& instance);
  void InitInstanceSounds(ModelInstance* instance);

  // Runs the effect program, after the pass that has posed or drawn the objects.
  void UpdateInstanceEffects(ModelInstance* instance, EffectPhase phase);

  // The appearance panel: a list of the switches, and one of the chosen switch's entries. It shows the
  // definitions' values, so bind the instance first; then update it every frame.
  void FillSwitchList(CListView& switches, CListView& options, ModelInstance* instance);
  void UpdateSwitchList(CListView& switches, CListView& options);
  ModelInstance* PanelInstance() const { return panelInstance_.lock().get(); }
  void ClearPanelInstance() { panelInstance_.reset(); }

  // What the user has chosen in the browser. Binding overwrites the definitions' values, so pass these to
  // SetSwitchValues before drawing a preview or making an instance.
  std::vector<int> chosenSwitchValues;

 protected:
  // A body reader calls these in this order, with its own blocks between them.
  void ReadDefinitions(ModelReader& in);
  void ReadEffects(ModelReader& in);
  void LoadResources();
  // For FindObject: a tree may hold many thousands of objects, each named by those after it.
  CModelObject* FindNamedObject(std::string_view name) const;

 private:
  // One for each definition. An instance that has another number takes the definitions' present values.
  std::span<int> SwitchValuesOf(ModelInstance& instance);
  void StepEffects(const EffectContext& context);
  void DrawEffects(const EffectContext& context);
  void ApplyChosenEntry(CSwitchDef& definition, CListView& options) const;

  std::deque<CSwitchDef> switches_;  // Expressions point at their values.
  std::vector<std::unique_ptr<CTexAnimation>> animations_;
  // The first of each name. A file may hold many thousands, and name them each many times.
  std::unordered_map<std::string, CSwitchDef*> switchNames_;
  std::unordered_map<std::string, CTexAnimation*> animationNames_;
  std::unordered_map<std::string, CModelObject*> objectNames_;
  CEffectCase effects_;
  std::vector<CSoundEffect*> soundEffects_;
  std::size_t objectCount_ = 0, moverCount_ = 0, particleCount_ = 0;

  std::weak_ptr<ModelInstance> panelInstance_;
  int selectedSwitchRow_ = 0;
  CSwitchDef* shownSwitch_ = nullptr;
};

}  // namespace maravel
