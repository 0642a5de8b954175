/*
 * Gives the switches of models their ids and applies changes that arrive by id. An id is a
 * position in StaticSwitchRegistry, so it rests on the order in which models are registered since
 * the registry was last cleared.
 */
#include "plugin/switches/static_switches.h"

#include "foundation/core/boxes.h"
#include "plugin/model_instance.h"

namespace maravel {
namespace {

std::vector<int> ValuesInForce() {
  std::vector<int> values;
  for (const StaticSwitch& entry : StaticSwitchRegistry) {
    const auto model = entry.model.lock();
    const bool exists = model && entry.switchIndex < std::ssize(model->state.switchValues);
    // A switch whose model is gone counts as 0, so that the result keeps one value per registry
    // entry and can be compared by position.
    values.push_back(exists ? model->state.switchValues[entry.switchIndex] : 0);
  }
  return values;
}

}  // namespace

void RegisterStaticSwitches(ModelInstance& model) {
  model.state.staticSwitchIds.clear();
  for (int index = 0; index < std::ssize(model.state.switchValues); ++index) {
    // The id is the size before the entry is added: after five entries, a model with three
    // switches gets 5, 6 and 7.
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
  const std::vector<int> before = ValuesInForce();
  if (const auto model = entry->model.lock()) model->SetSwitch(entry->switchIndex, value);
  entry->changed = true;

  // A car passes it on to its train. A panel that shows another of the cars would ask for the old value back.
  const std::vector<int> after = ValuesInForce();
  // The |= keeps marks that were set earlier and are still pending.
  for (std::size_t i = 0; i < after.size(); ++i) StaticSwitchRegistry[i].changed |= after[i] != before[i];
}

}  // namespace maravel
