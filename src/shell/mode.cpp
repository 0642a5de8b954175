/*
 * Runs the loop of the current mode and the shared work around its own Frame. Run repeats RunFrame
 * until CurrentMode names another mode or none. A turn pumps the messages, lets the network tick,
 * takes an active or a background frame, and then destroys the retired objects. MakeCurrent resets
 * the state that modes share before it calls Activate, and only then takes over CurrentMode.
 */
#include "shell/mode.h"

#include <cmath>

#include "foundation/core/random.h"
#include "foundation/device/device.h"
#include "foundation/device/frame_timer.h"
#include "foundation/device/input.h"
#include "foundation/device/main_window.h"
#include "foundation/device/sound.h"
#include "foundation/draw/view.h"
#include "layout/editing.h"
#include "layout/frame_state.h"
#include "layout/layout.h"
#include "layout/lockstep.h"
#include "layout/simulation_settings.h"
#include "layout/track/picking.h"
#include "network/session_control.h"
#include "plugin/switches/system_switches.h"
#include "plugin/world.h"
#include "shell/mode_bar.h"
#include "shell/selected_plugins.h"
#include "ui/command.h"
#include "ui/drag_list.h"
#include "ui/modal_queue.h"
#include "ui/overlay_areas.h"
#include "ui/pointer.h"
#include "ui/popup_menu.h"
#include "ui/text_edit.h"
#include "ui/window.h"

namespace maravel {
namespace {

int BlinkPhase = 0;

void AdvanceBlink() {
  // The phase wraps after one second's worth of frames, so BlinkValue swings once between 0 and 1
  // in that time: it is 0.5 at phase 0, 1 a quarter of the way through and 0 at three quarters.
  BlinkPhase = (BlinkPhase + 1) % kFramesPerSecond;
  BlinkValue = (std::sin(BlinkPhase * kTwoPi / kFramesPerSecond) + 1) / 2;
}

// Nothing is drawn in the background, but the other members of a session must not be held up.
void RunInactiveFrame() {
  if (!ActiveSession) return WaitForMessage();
  CurrentLayout->Step();
  WaitFrame();
}

}  // namespace

CMode::CMode() {
  TabRingHead = nullptr;
  root_.Create(0, 0, 0, 0, "", nullptr);
}

void CMode::MakeCurrent() {
  ShowTopPanel();
  ClearSelectedPluginRefs();
  OpenPopupMenu = nullptr;
  SuspendTextEditing();
  Pointer.Release();  // A key can change the mode while a camera has the mouse.
  SeedRandomFromClock();
  SystemSwitches[SystemSwitch::Shadow] = CurrentSettings.shadow;
  SystemSwitches[SystemSwitch::EnvMap] = CurrentSettings.envMap;
  ResetEditRailFlags();
  CurrentEditSubject = EditSubject::None;
  if (const std::optional<ModeId> id = IdOf(*this)) HeaderCaption = LanguageTexts.*TextsOf(*id).name;
  Activate();
  // This assignment is what ends the previous mode's Run loop, once the turn it is in is over.
  CurrentMode = this;
}

void CMode::Run() {
  SetPrimaryVolume(StoredVolume);
  while (CurrentMode == this) RunFrame();
}

void CMode::RunFrame() {
  if (PumpMessages()) {
    NetworkTick();  // It can replace the layout and change the mode.
  } else {
    CurrentMode = nullptr;
  }
  // Asked again here because the end of the program or the network tick may just have taken this
  // mode off, and its frame must not run then.
  if (CurrentMode == this) AppActive ? RunActiveFrame() : RunInactiveFrame();
  DestroyRetiredObjects();
}

void CMode::RunActiveFrame() {
  AdvanceBlink();
  Device->Change({.specular = CurrentSettings.specularLight});
  PublishSimulationSettings();
  SpeedFactor = GetSpeedFactor();
  ForgetOverlayAreas();
  Frame();
  if (IsAltDown() && IsKeyPressed(Key::F4)) CurrentMode = nullptr;
  if (!IsButtonDown(MouseButton::Left)) FreeDragList();
  WaitFrame();
}

int CMode::GetSpeedFactor() const { return IsPausing() ? 0 : CurrentSimulation.GetSpeedFactor(); }

bool CMode::ProcessDialog() {
  if (!CurrentModalBox()) return false;
  Pointer.Release();
  ProcessModalInput();
  OnDialog();
  return true;
}

void CMode::BeginInterface() {
  Device->Change({.lighting = false, .depthTest = false, .depthWrite = false, .filter = Filter::Point});
}

void CMode::UpdateListener() {
  SetListenerPosition(GetViewEye());
  SetListenerOrientation(ViewMatrix.Column(2), ViewMatrix.Column(1));
}

}  // namespace maravel
