// One placement of a model plugin, as plugins see it. A plugin has one object tree for all its placements;
// each of them keeps its own pose, switches and running states, and is bound before the tree is used.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "foundation/draw/frame.h"
#include "plugin/attributes/tex_anim_state.h"
#include "plugin/effects/particle_state.h"
#include "plugin/effects/sound_effect_state.h"
#include "plugin/movers/mover_state.h"

namespace maravel {

class CModelPlugin;
class CScene;
class CSwitchDef;

// Each list runs parallel to one of the plugin's. A layout file may hold any number of each; binding
// replaces a list of the wrong length and leaves the others alone.
struct InstanceState {
  std::vector<int> switchValues{};
  std::vector<int> staticSwitchIds{};  // Only a model read from a layout has them.
  std::vector<CFrame> frames{};        // One for each object, in the order in which passes visit them.
  std::vector<TexAnimState> animations{};
  std::vector<MoverState> movers{};
  std::vector<ParticleState> particles{};
  std::vector<CSoundEffectState> sounds{};
};

struct PlatformEnd {
  int platform = 0;
  int end = 0;  // 0 is the start of its first rail way, 1 the end of its last.
};

class ModelInstance {
 public:
  ModelInstance() = default;
  ModelInstance(const ModelInstance&) = delete;
  ModelInstance& operator=(const ModelInstance&) = delete;
  virtual ~ModelInstance();

  // Makes every state afresh, with the switch values that the plugin holds now, and binds the instance.
  void SetPlugin(CModelPlugin* newPlugin);

  // Makes the axes orthonormal.
  void SetPose(Vector3 position, Vector3 direction, Vector3 upward);
  // Moves ModelRoot here.
  void SetWorldMatrix() const;

  // A switch that is common to a train is set on all its cars. An index out of range is ignored.
  void SetSwitch(int index, int value);

  void ResetAnimations();  // Stops the sounds.
  void ResetSwitches();    // Takes animations, movers and particle emitters back to their start.
  // One simulation step for the texture animations.
  void TickAnimations() {
    for (TexAnimState& animation : state.animations) animation.Tick();
  }

  // For whoever must refer to the instance without knowing when it is deleted.
  std::weak_ptr<ModelInstance> Watch();

  virtual CScene* GetScene() const = 0;
  virtual bool IsEditableNow() const { return false; }
  virtual bool IsWarping() const { return false; }

  // A car passes this on to every car of its train, with CModelPlugin::SetSwitchByName.
  virtual void ShareSwitchWithGroup(const CSwitchDef& /*definition*/, int /*value*/) {}

  // A station changes its track. These come every step, and may name a platform that it does not have.
  virtual void ConnectRail(PlatformEnd /*a*/, PlatformEnd /*b*/) {}
  virtual void BranchRail(PlatformEnd /*a*/, PlatformEnd /*b*/) {}
  virtual void DisconnectRail(PlatformEnd /*end*/) {}

  CModelPlugin* plugin = nullptr;
  unsigned flags = 0;  // Bit 0: inside the selection box; bit 1: selected. Also the kind of highlight.
  Vector3 pos{}, right = kAxisX, up = kAxisY, dir = kAxisZ;
  InstanceState state;

 private:
  std::shared_ptr<ModelInstance> watched_;  // Owns nothing; made when first asked for.
};

// What CModelPlugin's Bind functions have bound. Binding and using one instance must never interleave with
// another's. `Bound = {}` leaves the objects and movers with their own records, as for a preview.
struct ModelBinding {
  CModelPlugin* plugin = nullptr;
  ModelInstance* instance = nullptr;
  std::span<CFrame> frames{};  // The records that this pass has not taken yet.
  std::span<MoverState> movers{};

  MoverState* Mover(std::size_t slot) const { return slot < movers.size() ? &movers[slot] : nullptr; }
};

inline ModelBinding Bound;

}  // namespace maravel
