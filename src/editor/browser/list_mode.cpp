/*
 * Shows the selected plugin of a kind as a model that the user can turn about, beside the list to
 * choose from. The base class sets up the camera, the frame and the input; derived modes replace
 * the camera, the drawing or the handling of the list. PreviewOf ties a kind to its drawing
 * function and camera range. Models with switches also keep a panel in step with the plugin, which
 * HandleListInput does after the other input has been dealt with.
 */
#include "editor/browser/list_mode.h"

#include "editor/browser/railway_option.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "layout/scene/platform_tracks.h"
#include "layout/scene/scene.h"
#include "plugin/effects/headlight.h"
#include "plugin/objects/deferred_draws.h"
#include "plugin/objects/shadow_pass.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/environment/env_plugin.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/track/track_preview.h"
#include "plugintypes/train/train_plugin.h"
#include "shell/wind_indicator.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

void DrawCompass() {
  // Without the depth test the indicator stays visible in front of a ground or sky already drawn,
  // and it leaves no depth behind.
  const ScopedState onTop(*Device, {.lighting = true, .depthTest = false, .depthWrite = false});
  DrawWindIndicator();
}

void DrawTrack() {
  DrawTrackPreview();
  DrawPierPreview();
  DrawLinePolePreview();
}

// Placed at the origin, facing along z with y upwards.
void DrawStation() { DrawStationPreview({}, kAxisZ, kAxisY, DrawPlatformGuide); }

void DrawStruct() { DrawStructPreview({}, kAxisZ, kAxisY); }

void DrawSurface() {
  DrawSurfacePreview();
  DrawCompass();
}

void DrawSky() {
  if (!PreviewPluginSelected) return;
  if (CurrentEnvPlugin) CurrentEnvPlugin->DrawSky();
  DrawCompass();
}

struct Preview {
  void (*draw)();
  float distance = 0, nearest = 0, farthest = 0;  // Of the camera, in metres.
};

Preview PreviewOf(PluginKind kind) {
  switch (kind) {
    case PluginKind::Train: return {DrawTrainPreview, 40, 2, 200};
    case PluginKind::Station: return {DrawStation, 80, 2, 2000};
    case PluginKind::Struct: return {DrawStruct, 80, 2, 2000};
    case PluginKind::Surface: return {DrawSurface, 2000, 100, 5000};
    // Nearest and farthest are equal, so the distance cannot change.
    case PluginKind::Env: return {DrawSky, 2000, 2000, 2000};
    // The distances stay zero: the mode's own camera is set up with them, but CTrackPluginListMode
    // then points camera_ elsewhere.
    default: return {DrawTrack};  // Through the camera of the railway option window.
  }
}

// An open layout decides with its own sky, even if another is current. Without any sky the colour
// is 0.
Color ShadowColor() {
  const CEnvPlugin* const sky = CurrentScene ? CurrentScene->EnvPlugin() : CurrentEnvPlugin;
  return sky ? sky->ShadowColor() : 0;
}

}  // namespace

CPluginListMode::CPluginListMode(PluginKind kind) : CPluginTreeMode(kind) {
  const Preview preview = PreviewOf(kind);
  ownCamera_.Init(preview.distance, preview.nearest, preview.farthest, false);
  // Set here so that camera_ is never null; a derived constructor may point it at a camera owned
  // by something else.
  camera_ = &ownCamera_;
}

void CPluginListMode::DrawContent() {
  CPluginTreeMode::DrawContent();
  Device->Change({.lighting = true,
                  .diffuseSource = ColorSource::Vertex,
                  .ambientSource = ColorSource::Vertex,
                  .depthTest = true,
                  .depthWrite = true});
  // The lists of deferred draws and headlight beams are emptied before the model is drawn and
  // drawn out after the shadow pass has ended. Clearing them later would lose what the model
  // added, and not clearing them would repeat the last frame's.
  BeginShadowPass(ShadowColor());
  ClearDeferredDraws();
  ClearHeadlightBeams();
  ApplyTextureFilter();
  DrawPreviewModel();
  EndShadowPass();
  DrawDeferredDraws();
  DrawHeadlightBeams();
}

void CPluginListMode::DrawPreviewModel() { PreviewOf(kind_).draw(); }

void CPluginListMode::HandleInput() {
  const bool taken = root_.ProcessInput();
  // A click in the windows may have switched modes. The rest must not run then, or this mode would
  // still act on input after losing its place.
  if (CurrentMode != this) return;
  // The camera gets what the windows did not take. A captured pointer counts even with nothing
  // selected, so that a drag under way can finish.
  if (!taken && (PreviewPluginSelected || Pointer.IsCaptured()) &&
      camera_->ProcessInput(DragStyle::ViewPlane) == CameraInput::RightClicked) {
    BeginModeMenu();
    AddViewItems(menu_);
    menu_.Open();
  }
  // Runs even when a window took the input, since that may be the very click that changed a switch
  // or the selection.
  HandleListInput();
}

void CPluginListMode::AddViewItems(CPopupMenu& menu) {
  // The items capture this reference, which binds them to the camera itself and not to the local
  // name, so they still work after this function has returned. The camera must outlive the menu.
  CCamera& camera = *camera_;
  menu.AddSeparator();
  menu.AddItem(LanguageTexts.ResetCamera, [&camera] { camera.Reset(-kPi / 4, kPi / 4); });
  menu.AddItem(LanguageTexts.ResetLight, [&camera] { camera.ResetLight(); });
  // The labels are chosen when the menu is built and name what a click will do, not the present
  // state.
  menu.AddItem(camera.IsLightInterlocked() ? LanguageTexts.FixLight : LanguageTexts.InterlockLight,
               [&camera] { camera.SetLightInterlock(!camera.IsLightInterlocked()); });
  menu.AddItem(camera.lightOn ? LanguageTexts.LightOff : LanguageTexts.LightOn,
               [&camera] { camera.lightOn = !camera.lightOn; });
}

CTrackPluginListMode::CTrackPluginListMode(PluginKind kind) : CPluginListMode(kind) {
  // Replaces the base class's own camera with one shared by all the track browsers, so the view
  // carries over from one to the next. RailwayOption must already exist.
  camera_ = &RailwayOption->previewCamera;
}

void CTrackPluginListMode::OnActivate() {
  CPluginListMode::OnActivate();
  RailwayOption->SwitchContext(RailwayOptionContext::Browsing, root_);
}

CEnvPluginListMode::CEnvPluginListMode() : CPluginListMode(PluginKind::Env) {
  camera_->pitch = 0;  // Looking down, as the other browsers begin, there is no sky to be seen.
}

void CEnvPluginListMode::OnActivate() {
  // Done before the base class activates, so that it finds the sky of the open layout as the
  // current one and not the one last browsed.
  if (CurrentScene) CurrentEnvPlugin = CurrentScene->EnvPlugin();
  CPluginListMode::OnActivate();
}

bool CEnvPluginListMode::HideBackground() {
  constexpr double kSpringNoon = 91.5, kSpringMidnight = 91;  // Days.
  if (!CurrentEnvPlugin) return false;
  ApplyTextureFilter();
  // The fraction of the day gives the hour: 91.5 is noon and 91 is midnight. The light switch of
  // the camera menu thus turns day into night here.
  CurrentEnvPlugin->Update(camera_->lightOn ? kSpringNoon : kSpringMidnight);
  return true;
}

void CEnvPluginListMode::HandleListInput() {
  // Needs no confirmation: with a layout open, the selected sky is put on it each time input is
  // handled.
  if (PreviewPluginSelected && CurrentEnvPlugin && CurrentScene) CurrentScene->SetEnvPlugin(CurrentEnvPlugin);
}

CModelPluginListMode::CModelPluginListMode(PluginKind kind) : CPluginListMode(kind) {
  panel_.Create({ScreenWidth - 368, ScreenHeight - 176}, &root_, false);
}

// The cast holds for kinds whose plugins derive from CModelPlugin, so this mode must not be
// created for any other.
CModelPlugin* CModelPluginListMode::PreviewedPlugin() const {
  return PreviewPluginSelected ? static_cast<CModelPlugin*>(GetCurrentPlugin(kind_)) : nullptr;
}

void CModelPluginListMode::OnActivate() {
  CPluginListMode::OnActivate();
  // Forgetting the plugin makes the next HandleListInput refill the panel, even if the selection
  // is the same as before.
  shownPlugin_ = nullptr;
}

void CModelPluginListMode::DrawPreviewModel() {
  CModelPlugin* const plugin = PreviewedPlugin();
  if (!plugin) return;
  // The plugin's switch values can be set from elsewhere, such as from an instance below, so the
  // chosen ones are put in before each draw.
  plugin->SetSwitchValues(plugin->chosenSwitchValues);
  const ScopedState meshColors(
      *Device, {.diffuseSource = ColorSource::Material, .ambientSource = ColorSource::Material});
  DrawModel();
}

void CModelPluginListMode::HandleListInput() {
  CModelPlugin* const plugin = PreviewedPlugin();
  if (!plugin) {
    shownPlugin_ = nullptr;
    return panel_.Clear();
  }

  ModelInstance* instance = GetPreviewInstance();
  // An instance left over from another plugin is dropped, as its switch values would not fit this
  // one.
  if (instance && instance->plugin != plugin) instance = nullptr;
  plugin->SetSwitchValues(instance ? instance->state.switchValues : plugin->chosenSwitchValues);
  // The list is refilled only when the plugin or the instance has changed, or when the plugin's
  // panel was last filled for another instance. Otherwise the update below is enough.
  if (plugin != shownPlugin_ || instance != shownInstance_ || instance != plugin->PanelInstance()) {
    plugin->FillSwitchList(panel_.switches, panel_.options, instance);
    shownPlugin_ = plugin;
    shownInstance_ = instance;
  }
  plugin->UpdateSwitchList(panel_.switches, panel_.options);
  // Reads back what the user has just set, so that the next preview shows it. This must follow
  // UpdateSwitchList; before it, the values would be those loaded above.
  plugin->GetSwitchValues(plugin->chosenSwitchValues);
}

}  // namespace maravel
