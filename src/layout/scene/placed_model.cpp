#include "layout/scene/placed_model.h"

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/device/device.h"
#include "layout/frame_state.h"
#include "layout/plugin_links.h"
#include "plugin/model_plugin.h"
#include "plugin/objects/pick_query.h"
#include "plugin/plugin_list.h"
#include "plugin/switches/static_switches.h"

namespace maravel {
namespace {

template <class State>
void ReadStates(DataReader& in, bool (*read)(DataReader&, State&), std::vector<State>& states) {
  // Each pass starts from a fresh state, so nothing of one entry carries over into the next.
  for (State state; read(in, state); state = {}) states.push_back(state);
}

// A count without its list is told as one whose list is too short: at the count, which is what went wrong.
void ReadSwitchValues(DataReader& in, std::vector<int>& values) {
  const char* const countAt = in.Cursor();
  const int count = in.Require<int>("SwitchNum");
  values.clear();
  // A count of 0 has no list. A count of 3 with two values fails below, and so does a negative
  // count, which no size can equal.
  if (count != 0) in.TryList("SwitchOption", values);
  if (std::ssize(values) != count)
    ThrowCountMismatch(countAt, "SwitchNum", count, "SwitchOption", values.size());
}

}  // namespace

void CPlacedModel::MakeCurrent() {
  // Set before the animations and Update run, so that what consults it during the step finds this
  // model.
  PickQuery.currentInstance = this;
  TickAnimations();
  Update();
}

void CPlacedModel::ReadPlugin(DataReader& in, std::string_view key, CPluginList& list) {
  const auto name = in.Require<std::string>(key);
  plugin = static_cast<CModelPlugin*>(FindNamedPlugin(list, name, WithBody::Yes, standInNames_));
  if (!plugin) unloadedPluginName_ = name;
}

std::string_view CPlacedModel::SavedPluginName() const {
  return plugin ? standInNames_.SavedName(plugin) : std::string_view(unloadedPluginName_);
}

void CPlacedModel::ReadCommon(DataReader& in, WithPose pose) {
  state = {};
  ReadSwitchValues(in, state.switchValues);
  RegisterStaticSwitches(*this);
  if (pose == WithPose::Yes) {
    in.Read("Pos", pos);
    in.Read("Dir", dir);
    in.Read("Up", up);
    // The file does not hold this axis: up (0, 1, 0) and dir (0, 0, 1) give (1, 0, 0).
    right = Normalize(Cross(up, dir));
  }
  ReadStates(in, ReadTexAnimState, state.animations);
  ReadStates(in, ReadMoverState, state.movers);
  ReadStates(in, ReadParticleState, state.particles);
  if (standInNames_.Shows(plugin))
    readState_ = InstanceState{.switchValues = state.switchValues,
                               .animations = state.animations,
                               .movers = state.movers,
                               .particles = state.particles};
  // What was read stays in `state`, from where WriteCommon saves it.
  if (!plugin) return;
  state.frames.resize(plugin->ObjectCount());
  plugin->InitInstanceSounds(this);
}

void CPlacedModel::WriteCommon(DataWriter& out, WithPose pose) const {
  const InstanceState& saved = readState_ && standInNames_.Shows(plugin) ? *readState_ : state;
  out.Write("SwitchNum", static_cast<int>(saved.switchValues.size()));
  out.WriteList("SwitchOption", saved.switchValues);
  if (pose == WithPose::Yes) {
    out.Write("Pos", pos);
    out.Write("Dir", dir);
    out.Write("Up", up);
  }
  for (const TexAnimState& animation : saved.animations) WriteTexAnimState(out, animation);
  for (const MoverState& mover : saved.movers) WriteMoverState(out, mover);
  for (const ParticleState& emitter : saved.particles) WriteParticleState(out, emitter);
}

void CPlacedModel::DrawHighlight(const CFrame& frame) {
  constexpr Color kRed = 0xFFFF0000;
  const BoxCorners corners = frame.GetWorldBox();
  const float intensity = std::clamp(BlinkValue, 0.0f, 1.0f);
  Device->SetWorld(IdentityMatrix);
  Device->SetTexture(nullptr);

  // The hidden edges show faintly.
  const ScopedState lines(*Device, {.lighting = false, .depthTest = false, .depthWrite = false});
  // This pass ignores depth and reaches all edges; the next draws over the visible ones. An
  // intensity of 0.25 gives alpha 16 here and 64 there.
  DrawWireBox3D(corners, WithAlpha(kRed, RoundToInt(64 * intensity)));
  Device->Change({.depthTest = true});
  DrawWireBox3D(corners, WithAlpha(kRed, RoundToInt(255 * intensity)));
}

}  // namespace maravel
