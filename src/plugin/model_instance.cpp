/*
 * Keeps an instance's pose, switches and running states, and cuts every tie to them before they
 * go. Changing the plugin unbinds the instance, empties its state and has the new plugin fill and
 * bind it again.
 */
#include "plugin/model_instance.h"

#include <algorithm>

#include "plugin/model_plugin.h"
#include "plugin/objects/model_object.h"
#include "plugin/objects/pick_query.h"

namespace maravel {
namespace {

// Before the instance's records are freed.
void Unbind(const ModelInstance& instance) {
  // Bound may hold spans into this instance's vectors, so it is cleared without asking whose they
  // are; the next user has to bind anyway.
  Bound = {};
  if (PickQuery.bestInstance == &instance) PickQuery.ForgetBest();
}

}  // namespace

ModelInstance::~ModelInstance() {
  Unbind(*this);
  if (PickQuery.currentInstance == this) PickQuery.currentInstance = nullptr;
}

void ModelInstance::SetPlugin(CModelPlugin* newPlugin) {
  Unbind(*this);
  plugin = newPlugin;
  // The registry goes on knowing the model by these ids.
  state = {.staticSwitchIds = std::move(state.staticSwitchIds)};
  if (plugin) plugin->InitInstance(*this);
}

void ModelInstance::SetPose(Vector3 position, Vector3 direction, Vector3 upward) {
  pos = position;
  dir = Normalize(direction);
  right = Normalize(Cross(upward, direction));
  // Upward need not be perpendicular to direction: with direction (0,0,2) and upward (0,1,1),
  // right becomes (1,0,0) and up (0,1,0).
  up = Normalize(Cross(dir, right));
}

void ModelInstance::SetWorldMatrix() const { ModelRoot.SetPosition(pos, dir, up); }

void ModelInstance::SetSwitch(int index, int value) {
  if (index < 0 || index >= std::ssize(state.switchValues)) return;
  state.switchValues[index] = value;
  const CSwitchDef* const definition = plugin ? plugin->GetSwitchDef(index) : nullptr;
  if (definition && definition->IsGroupCommon()) ShareSwitchWithGroup(*definition, value);
}

void ModelInstance::ResetAnimations() {
  for (CSoundEffectState& sound : state.sounds) sound.Stop();
}

void ModelInstance::ResetSwitches() {
  std::ranges::fill(state.animations, TexAnimState{});
  std::ranges::fill(state.movers, MoverState{});
  std::ranges::fill(state.particles, ParticleState{});
  ResetAnimations();
}

std::weak_ptr<ModelInstance> ModelInstance::Watch() {
  // The empty deleter is needed because the instance owns this pointer and must not be deleted by
  // it. Watchers expire when the member is destroyed.
  if (!watched_) watched_ = {this, [](ModelInstance*) {}};
  return watched_;
}

}  // namespace maravel
