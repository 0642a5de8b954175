/*
 * Reads a model's switches and texture animations, and lends its one object tree to many instances
 * in turn. Binding copies an instance's switch values into the definitions and points Bound at its
 * frames and movers, so it has to come before the objects are updated or drawn. State lists are
 * fitted to the number of slots that statements took while being read. The effect program runs
 * last; afterwards an update step settles the particle emitters, and a draw settles the sounds.
 */
#include "plugin/model_plugin.h"

#include "plugin/attributes/tex_animation.h"
#include "plugin/effects/sound_effect.h"
#include "plugin/model_reader.h"
#include "plugin/objects/model_object.h"

namespace maravel {
namespace {

// States that do not match the plugin were saved for another version of it, and mean nothing to this one.
template <class State>
std::span<State> Fit(std::vector<State>& states, std::size_t count) {
  // A wrong length discards all the states, not just the surplus: 3 saved states where 5 are
  // needed give 5 new ones. The span is good only until the vector is next resized.
  if (states.size() != count) [[unlikely]]
    states.assign(count, State{});
  return states;
}

}  // namespace

CModelPlugin::CModelPlugin(const PluginType& type, std::string directoryName)
    : CPlugin(type, std::move(directoryName)) {}

CModelPlugin::~CModelPlugin() {
  if (Bound.plugin == this) Bound = {};
}

void CModelPlugin::ReadDefinitions(ModelReader& in) {
  // Switches and animations may be mixed in any order; the first statement that is neither ends
  // the loop.
  for (;;) {
    if (auto definition = CSwitchDef::Parse(in, static_cast<int>(switches_.size()))) {
      // Growing a deque at its end moves no element, so the addresses kept in switchNames_ stay
      // good.
      CSwitchDef& added = switches_.emplace_back(std::move(*definition));
      switchNames_.try_emplace(added.name, &added);
    } else if (auto animation = CTexAnimation::Parse(in)) {
      animationNames_.try_emplace(animation->Name(), animation.get());
      animations_.push_back(std::move(animation));
    } else {
      return;
    }
  }
}

void CModelPlugin::ReadEffects(ModelReader& in) { effects_.ParseBody(in); }

void CModelPlugin::LoadResources() {
  for (const auto& animation : animations_) animation->LoadTextures(*this);
  effects_.Prepare(*this);
}

std::size_t CModelPlugin::AddSoundSlot(CSoundEffect& effect) {
  // The effect's index here is also that of its state in every instance's list, so the order must
  // not change.
  soundEffects_.push_back(&effect);
  return soundEffects_.size() - 1;
}

CSwitchDef* CModelPlugin::FindSwitch(std::string_view name) {
  const auto found = switchNames_.find(std::string(name));
  return found != switchNames_.end() ? found->second : nullptr;
}

void CModelPlugin::NameObject(CModelObject& object) { objectNames_.try_emplace(object.Name(), &object); }

CModelObject* CModelPlugin::FindNamedObject(std::string_view name) const {
  const auto found = objectNames_.find(std::string(name));
  return found != objectNames_.end() ? found->second : nullptr;
}

CTexAnimation* CModelPlugin::FindAnimation(std::string_view name) {
  const auto found = animationNames_.find(std::string(name));
  return found != animationNames_.end() ? found->second : nullptr;
}

CSwitchDef* CModelPlugin::GetSwitchDef(int index) {
  return index >= 0 && index < std::ssize(switches_) ? &switches_[index] : nullptr;
}

bool CModelPlugin::SetSwitchValues(std::span<const int> values) {
  EnsureLoaded();
  for (CSwitchDef& definition : switches_) {
    // With values {4, 7} and three switches, the third becomes 0 and the result is false. Surplus
    // values are ignored, but also give false.
    definition.value = definition.id < std::ssize(values) ? values[definition.id] : 0;
  }
  return values.size() == switches_.size();
}

void CModelPlugin::GetSwitchValues(std::vector<int>& values) const {
  values.resize(switches_.size());
  for (const CSwitchDef& definition : switches_) values[definition.id] = definition.value;
}

std::span<int> CModelPlugin::SwitchValuesOf(ModelInstance& instance) {
  EnsureLoaded();
  std::vector<int>& values = instance.state.switchValues;
  // The definitions hold whatever was last bound or set, so a new instance may start with
  // another's values unless SetSwitchValues comes first.
  if (values.size() != switches_.size()) [[unlikely]]
    GetSwitchValues(values);
  return values;
}

void CModelPlugin::SetSwitchByName(ModelInstance& instance, const CSwitchDef& definition, int value) {
  const std::span<int> values = SwitchValuesOf(instance);
  for (const CSwitchDef& own : switches_) {
    // The definition may come from another plugin, so keys are compared and its id is not used.
    // Only the instance's list changes; this plugin's definitions follow at the next BindSwitches.
    if (own.groupCommon == definition.groupCommon) values[own.id] = value;
  }
}

void CModelPlugin::CopyGroupCommonSwitches(ModelInstance& target, ModelInstance& source) {
  if (!source.plugin) return;
  // Ids index the values of their own plugin only, so the source is read through its plugin, not
  // this one.
  const std::span<const int> values = source.plugin->SwitchValuesOf(source);
  for (const CSwitchDef& definition : source.plugin->switches_) {
    if (definition.IsGroupCommon()) SetSwitchByName(target, definition, values[definition.id]);
  }
}

void CModelPlugin::InitInstance(ModelInstance& instance) {
  Bind(instance);
  Fit(instance.state.animations, animations_.size());
  Fit(instance.state.particles, particleCount_);
  InitInstanceSounds(&instance);
}

void CModelPlugin::InitInstanceSounds(ModelInstance* instance) {
  if (!instance) return;
  std::vector<CSoundEffectState>& sounds = instance->state.sounds;
  // Resizing alone would keep the old states. Clearing destroys them, which stops their sounds,
  // and each new one then loads its file.
  sounds.clear();
  sounds.resize(soundEffects_.size());
  for (std::size_t i = 0; i < sounds.size(); ++i) soundEffects_[i]->Load(sounds[i]);
}

void CModelPlugin::Bind(ModelInstance& instance) {
  BindSwitches(instance);
  BindTransformPool(&instance);
  BindObjectStates(&instance);
}

void CModelPlugin::BindSwitches(ModelInstance& instance) {
  // SwitchValuesOf returns exactly one value for each definition, so the pointer cannot run past
  // the end.
  const int* value = SwitchValuesOf(instance).data();
  for (CSwitchDef& definition : switches_) definition.value = *value++;
  Bound.plugin = this;
  Bound.instance = &instance;
}

void CModelPlugin::BindTransformPool(ModelInstance* instance) {
  // A pass uses up this span as objects take their records, so each pass needs the full list
  // again.
  Bound.frames = instance ? Fit(instance->state.frames, objectCount_) : std::span<CFrame>();
}

void CModelPlugin::BindObjectStates(ModelInstance* instance) {
  Bound.movers = instance ? Fit(instance->state.movers, moverCount_) : std::span<MoverState>();
}

void CModelPlugin::BindAnimationStates(ModelInstance* instance) {
  if (instance) Fit(instance->state.animations, animations_.size());
  for (std::size_t i = 0; i < animations_.size(); ++i) {
    animations_[i]->Advance(instance ? &instance->state.animations[i] : nullptr);
  }
}

void CModelPlugin::UpdateInstanceEffects(ModelInstance* instance, EffectPhase phase) {
  // A preview has no instance whose emitters or sounds could be settled, so the program runs with
  // the phase alone.
  if (!instance) return effects_.Apply({.phase = phase});
  if (instance->IsWarping()) return;
  const EffectContext context{phase, instance, instance->GetScene()};
  if (phase == EffectPhase::Update) {
    StepEffects(context);
  } else {
    DrawEffects(context);
  }
}

void CModelPlugin::StepEffects(const EffectContext& context) {
  // Fitted before the program runs, so that every slot from AddParticleSlot has its state.
  const std::span<ParticleState> emitters = Fit(context.instance->state.particles, particleCount_);
  effects_.Apply(context);
  for (ParticleState& emitter : emitters) emitter.RestUnlessApplied();
}

void CModelPlugin::DrawEffects(const EffectContext& context) {
  std::vector<CSoundEffectState>& sounds = context.instance->state.sounds;
  // Bind leaves the sounds alone, so a list of the wrong length is remade here, before effects
  // mark their slots in it.
  if (sounds.size() != soundEffects_.size()) InitInstanceSounds(context.instance);
  effects_.Apply(context);
  // Only after the whole program is it known which statements were reached. The others fall silent
  // here, and so does every sound when the settings forbid them.
  for (std::size_t i = 0; i < sounds.size(); ++i) sounds[i].Update(*soundEffects_[i], SoundEnabled());
}

}  // namespace maravel
