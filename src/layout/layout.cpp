/*
 * Runs and draws a layout and publishes its state in globals. Step settles how many simulation
 * steps may run, in a network session no further than the members allow, and StepOnce moves the
 * clock and wind before the particles, scenes and trains. Draw publishes settings and clock again,
 * then draws the models and lays the overlay over them. The constructor and destructor set and
 * clear the current layout, scene and train group, which is why two layouts must not overlap.
 */
#include "layout/layout.h"

#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "layout/frame_state.h"
#include "layout/lockstep.h"
#include "layout/scene/scene.h"
#include "layout/simulation_settings.h"
#include "layout/train/rail_blocks.h"
#include "layout/train/train_group.h"
#include "layout/view/helpers_3d.h"
#include "plugin/effects/headlight.h"
#include "plugin/effects/particles.h"
#include "plugin/objects/deferred_draws.h"
#include "plugin/objects/shadow_pass.h"
#include "plugin/switches/system_switches.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/environment/env_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "ui/map_overlay.h"

namespace maravel {
namespace {

bool AllMembersAllow(const Lockstep& session, int frame) {
  // Both ticks are exclusive bounds: with 5 confirmed and 7 next, frame 4 may run and frame 5 may
  // not.
  return frame < session.ConfirmedTick() && frame < session.NextTick();
}

MapView MapViewOf(CScene& scene) {
  const CCamera& camera = CurrentCamera ? *CurrentCamera : scene.Camera();
  const CSurfacePlugin* const ground = scene.SurfacePlugin();
  return {.focus = camera.focus,
          .fieldOfView = camera.EffectiveFieldOfView(),
          .groundSize = ground ? Vector2{ground->SizeX(), ground->SizeZ()} : Vector2{},
          .hidden = DisplayMode == DisplayLevel::PictureOnly};
}

void TakeColorsFrom(ColorSource source) {
  Device->Change({.diffuseSource = source, .ambientSource = source});
}

}  // namespace

CLayout::CLayout(Content content) {
  CurrentLayout = this;
  CurrentScene = nullptr;
  CurrentTrainGroup = nullptr;
  // Ids, rail blocks and particles live outside the layout, so they are reset before a group or
  // scene is added.
  ClearObjectIds();
  ReleaseRailBlocks(nullptr);
  ClearParticles();
  PublishClock();
  if (content == Content::None) return;

  CurrentTrainGroup = &AddTrainGroup();
  CurrentTrainGroup->name = LanguageTexts.InitialConsist;
  AppendScene(DefaultSurfacePlugin, LanguageTexts.InitialScene).MakeCurrent(ActivateCamera::No);
}

CLayout::~CLayout() {
  // If another layout has become current meanwhile, the globals belong to it and must stay.
  if (CurrentLayout != this) return;
  CurrentLayout = nullptr;
  CurrentScene = nullptr;
  CurrentTrainGroup = nullptr;
  CurrentClock = {};
  ReleaseRailBlocks(nullptr);
}

void CLayout::Step(int steps) {
  PublishSimulationSettings();
  if (ActiveSession && !ActiveSession->HasLayout()) return;
  if (steps < 0) steps = CurrentSimulation.GetSpeedFactor();
  if (ActiveSession) ActiveSession->UpdateSyncClock();

  // A member who has paused still catches up with the others, but lets them go no further.
  const bool catchingUp = steps == 0 && ActiveSession && AllMembersAllow(*ActiveSession, frameCounter_);
  if (catchingUp) steps = CurrentSimulation.rememberedSpeed;

  for (; steps > 0; --steps) {
    if (Lockstep* const session = ActiveSession) {
      if (!catchingUp) session->SendSyncMessage(frameCounter_);
      // Frame 0 runs without leave. At a later frame that is not allowed the loop ends, and the
      // steps left over are dropped, not owed to the next call.
      if (frameCounter_ != 0 && !AllMembersAllow(*session, frameCounter_)) return;
      // Events are applied before the step, so they take effect in the frame they belong to.
      session->ApplyNetEvents(frameCounter_);
    }
    StepOnce();
  }
}

void CLayout::StepOnce() {
  // At the highest speed it would overflow within nine days.
  frameCounter_ += frameCounter_ < std::numeric_limits<int>::max();
  clock_.Advance(CurrentSimulation.GetTimeScale());
  wind_.Advance(CurrentSimulation.GetTimeScale());
  // Published before anything below runs, so particles, scenes and trains see the new time.
  PublishClock();

  UpdateParticles();
  for (const auto& scene : scenes_) scene->Step();
  RunTrainGroups();
  CabCar = nullptr;
}

// A group that couples deletes another, which may stand before it in the list.
void CLayout::RunTrainGroups() {
  int next = 0;
  while (CTrainGroup* const group = GetTrainGroupByIndex(next)) {
    group->Run();
    // The number is read after Run, when the list has been renumbered. If group 3 deletes group 1,
    // it becomes 2 and next is 3, where the former group 4 now stands; a plain count would skip
    // that one. The running group itself must therefore survive its Run.
    next = group->number + 1;
  }
}

void CLayout::PublishClock() const {
  CurrentClock = PluginViewerActive ? WorldClock{} : clock_.AsShown();
  UpdateClockSwitches();
}

void CLayout::Draw(bool showWarps) {
  CScene& scene = *CurrentScene;
  PublishSimulationSettings();
  PublishClock();
  // CurrentScene is used unchecked, so a layout without content cannot be drawn until it has been
  // loaded.
  BeginMapOverlay(MapViewOf(scene));
  DrawModels();
  scene.DrawOverlay();

  BeginOverlayLines();
  if (showWarps) warps_.Draw();
  Device->Change({.lighting = true, .depthTest = true, .depthWrite = true});
}

void CLayout::DrawModels() {
  const CEnvPlugin* const environment = CurrentScene->EnvPlugin();
  BeginShadowPass(environment ? environment->ShadowColor() : 0);
  // Both collections are emptied before the scene and cars draw, and shown after the shadow pass
  // has ended.
  ClearDeferredDraws();
  ClearHeadlightBeams();

  CurrentScene->Draw();
  TakeColorsFrom(ColorSource::Material);
  for (const auto& group : groups_) group->DrawCars();
  // Cars and deferred draws take their colours from the material; the source goes back to the
  // vertices after each, so that later drawing does not inherit it.
  TakeColorsFrom(ColorSource::Vertex);
  EndShadowPass();

  TakeColorsFrom(ColorSource::Material);
  DrawDeferredDraws();
  TakeColorsFrom(ColorSource::Vertex);
  DrawParticles();
  DrawHeadlightBeams();
}

void CLayout::PickPlacedModels(PickKind kind, Vector2 min, Vector2 max) {
  // The region comes first, as the calls below are given no coordinates.
  SetPickRegion(kind, min, max);
  for (const auto& group : groups_) group->Pick();
  CurrentScene->SelectStations(kind);
  CurrentScene->SelectStructs(kind);
}

}  // namespace maravel
