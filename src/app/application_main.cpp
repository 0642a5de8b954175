#include "app/application_main.h"

#include "app/mode_table.h"
#include "app/plugin_loading.h"
#include "foundation/core/command_line.h"
#include "foundation/core/random.h"
#include "foundation/device/device.h"
#include "foundation/device/sound.h"
#include "foundation/draw/debug_text.h"
#include "foundation/draw/text_cache.h"
#include "layout/frame_state.h"
#include "layout/simulation_settings.h"
#include "network/chat_panel.h"
#include "network/session_control.h"
#include "plugin/effects/particles.h"
#include "plugin/plugin.h"
#include "plugin/world.h"
#include "shell/capture.h"
#include "shell/config_file.h"
#include "shell/mode_bar.h"
#include "shell/open_layout.h"
#include "shell/selected_plugins.h"
#include "ui/command.h"
#include "ui/map_overlay.h"
#include "ui/modal_queue.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

void PrepareDevices() {
  constexpr float kListenerDistanceFactor = 10;
  SetListenerDistanceFactor(kListenerDistanceFactor);
  SetPrimaryVolume(StoredVolume);
  Device->Change({.ambientSource = ColorSource::Vertex});
}

void EnterFirstMode() {
  if (ViewerPluginType) PluginsOf(*ViewerPluginType).FirstLoadable()->Select();
  FindMode(ViewerPluginType ? BrowserOf(*ViewerPluginType) : ModeId::Neutral)->MakeCurrent();
}

// So that one application can follow another in the same process.
void ForgetChoices() {
  ViewerPluginType.reset();
  PluginViewerActive = false;
  PluginBodyFaultEnds = true;
  DisplayMode = DisplayLevel::Full;
  MapOverlayState = {};
  CurrentSimulation = {};
  Pointer = {};
}

}  // namespace

void Application::Start() {
  PrepareDevices();
  SeedRandomFromClock();
  if (PluginViewerFile.empty()) {
    LoadPlugins();
  } else {
    LoadViewedPlugin();
  }
  Pointer.Init();

  CreateModes();
  if (!ViewerPluginType) ReadModeBlocks();
  InitCapture();
  ShowDeviceWarnings();
  BuildModeBar();
  TabRingHead = nullptr;
  LayoutChatPanel();
  EnterFirstMode();
  // From here on the user may have a layout open. The viewer has none, and ends where its plugin does.
  PluginBodyFaultEnds = ViewerPluginType.has_value();
}

void Application::Finish() {
  if (!ViewerPluginType) WriteConfigAtExit();
}

// Everything goes before what it points into: boxes, modes, the layout, plugins, and last what they drew
// with.
Application::~Application() {
  EndSession();
  ExitCapture();
  ClearModalQueue();
  FreeChatPanel();
  DestroyModeBar();
  DestroyModesAndPanels();
  DestroyRetiredObjects();
  CloseLayout();
  ClearParticles();
  FreePluginLists();
  FreeTextCache();
  ReleaseDebugFont();
  ForgetChoices();
}

void ApplicationMain() {
  Application application;
  application.Start();
  while (CurrentMode) CurrentMode->Run();
  application.Finish();
}

}  // namespace maravel
