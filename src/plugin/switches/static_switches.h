// Numbers the switches of all models of a layout in file order, so that the members of a network session
// can tell each other which one was changed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace maravel {

class ModelInstance;

inline constexpr int kNoStaticSwitch = -1;

struct StaticSwitch {
  std::weak_ptr<ModelInstance> model;
  int switchIndex = 0;
  int value = -1;        // What this member last asked for.
  bool changed = false;  // A change has arrived that the appearance panel has not shown yet.
};

// An entry's position is its id.
inline std::vector<StaticSwitch> StaticSwitchRegistry;

// Sends a change to all members, this one included. It is set exactly while a session runs.
inline std::function<void(int id, int value)> SwitchChangeSender;

// Gives an id to each switch value of a model that has just been read.
void RegisterStaticSwitches(ModelInstance& model);
void ClearStaticSwitches();
StaticSwitch* FindStaticSwitch(int id);

// Applies a change that has arrived. An unknown id is fatal.
void SetStaticSwitchOption(int id, int value);

}  // namespace maravel
