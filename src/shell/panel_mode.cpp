/*
 * Runs the frame of a screen made of windows: step the layout if a session needs it, light the
 * preview, refresh, draw, and then take the input. The derived mode fills in OnActivate, Refresh,
 * DrawContent and OnFrame. Drawing goes from back to front, from the skin's background to the
 * pointer. Input is offered in turn to the dialog, Esc, the panels, the menus and the chat line,
 * and OnFrame gets it only if none of them has taken it.
 */
#include "shell/panel_mode.h"

#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "layout/layout.h"
#include "layout/lockstep.h"
#include "layout/view/camera.h"
#include "network/chat_panel.h"
#include "plugin/effects/sound_effect_state.h"
#include "plugin/switches/system_switches.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/skin_plugin.h"
#include "shell/capture.h"
#include "shell/mode_bar.h"
#include "shell/selected_plugins.h"
#include "ui/drag_list.h"
#include "ui/modal_queue.h"
#include "ui/pointer.h"
#include "ui/popup_menu.h"
#include "ui/text_edit.h"

namespace maravel {
namespace {

// The viewer has no modes to choose from, and shows the panels only as samples of a skin.
HeaderStyle PanelHeaderStyle() {
  return ViewerPluginType && ViewerPluginType != PluginKind::Skin ? HeaderStyle::Plain : HeaderStyle::Panels;
}

void Leave() {
  // In the viewer there is no neutral mode to return to, so leaving clears CurrentMode.
  if (ViewerPluginType) {
    CurrentMode = nullptr;
  } else {
    ReturnToNeutral();
  }
}

}  // namespace

void CPanelMode::Activate() {
  StopAllSoundEffects();
  if (camera_) camera_->Activate();
  OnActivate();
}

void CPanelMode::Frame() {
  // A session's layout goes on stepping behind the screen, but not while a box is open.
  if (ActiveSession && !CurrentModalBox()) CurrentLayout->Step();
  // This sets the night and switch globals, so it must come before the preview is drawn.
  if (camera_) LightPreview();
  Refresh();
  Draw();
  CaptureFrameHook(nullptr);
  ProcessInput();
}

void CPanelMode::LightPreview() {
  camera_->UpdateView(PreviewLight::Yes);
  for (const SystemSwitch which : {SystemSwitch::Front, SystemSwitch::Connect1, SystemSwitch::Connect2}) {
    SystemSwitches[which] = 0;
  }
  NightFlag = !camera_->lightOn;
  SystemSwitches[SystemSwitch::Night] = NightFlag;
  // The two factors add up to 1: with the light off they are 1 and 0, with it on 0 and 1.
  NightFactor = NightFlag ? 1 : 0;
  DaylightFactor = 1 - NightFactor;
}

void CPanelMode::Draw() {
  if (!HideBackground()) {
    Device->SetWorld(IdentityMatrix);
    SetDefaultMaterial();
    BeginInterface();
    // A screen without a preview has no light to switch off, so its background counts as lit.
    CurrentSkin->DrawBackground(!camera_ || camera_->lightOn);
  }
  UpdateListener();
  DrawContent();

  BeginInterface();
  root_.Draw();
  if (camera_) camera_->DrawInfo(false);
  DrawHeader(PanelHeaderStyle());
  DrawChatLog(root_);
  DrawModalBox();
  DrawDragList();
  DrawPopupMenus();
  Pointer.Update(false);
  Pointer.Draw();
  EndFrame();
}

void CPanelMode::ProcessInput() {
  CycleTabFocus();
  if (ProcessDialog()) return;
  if (ClosePopupMenusOnEscape()) return;
  if (IsEscapeForScreen()) return Leave();
  if (UpdatePanels(PanelHeaderStyle()) || UpdatePopupMenus() || ProcessChatInput()) return;
  OnFrame();
}

}  // namespace maravel
