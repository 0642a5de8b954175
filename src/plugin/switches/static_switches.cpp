#include "plugin/switches/static_switches.h"

#include "foundation/core/boxes.h"
#include "plugin/model_instance.h"

namespace maravel {

void RegisterStaticSwitches(ModelInstance& model) {
  model.state.staticSwitchIds.clear();
  for (int index = 0; index < std::ssize(model.state.switchValues); ++index) {
    model.state.staticSwitchIds.push_back(static_cast<int>(StaticSwitchRegistry.size()));
    StaticSwitchRegistry.push_back({.model = model.Watch(), .switchIndex = index});
  }
}

void ClearStaticSwitches() { StaticSwitchRegistry.clear(); }

StaticSwitch* FindStaticSwitch(int id) {
  return id >= 0 && id < std::ssize(StaticSwitchRegistry) ? &StaticSwitchRegistry[id] : nullptr;
}

void SetStaticSwitchOption(int id, int value) {
  StaticSwitch* const entry = FindStaticSwitch(id);
  if (!entry) FatalBox("SetStaticSwitchOption switch_id error.");
  if (const auto model = entry->model.lock()) model->SetSwitch(entry->switchIndex, value);
  entry->changed = true;
}

}  // namespace maravel
