/*
 * Brings the process up in a fixed order and takes it down in the opposite one. PreInit fills in
 * the command line, the settings and the screen size, so it must run before Init opens the window
 * and the devices.
 */
#include "app/app.h"

#include "foundation/core/command_line.h"
#include "foundation/core/log.h"
#include "foundation/core/random.h"
#include "foundation/core/settings.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/device/frame_timer.h"
#include "foundation/device/input.h"
#include "foundation/device/sound.h"
#include "network/peer.h"
#include "platform/system/clock.h"
#include "platform/system/code_page.h"
#include "shell/config_file.h"

namespace maravel {

namespace {

void InitSettings() {
  LoadLanguage();
  ReadConfig();
}

}  // namespace

void PreInit(const Path& programDirectory, std::vector<std::string> arguments) {
  ProgramDirectory = programDirectory;
  SetCommandLine(std::move(arguments));
  InitSettings();
  ScreenWidth = CurrentSettings.screenWidth;
  ScreenHeight = CurrentSettings.screenHeight;
}

bool CApp::Init() {
  // Before the log is opened, so that a second instance leaves the first one's alone.
  Log("多重起動を禁止します.\n"_cp932);
  if (instanceLock_.emplace("kvx mutex").IsHeldByAnother()) {
    ShowSystemMessage("このプログラムは既に起動しています.\n"_cp932);
    return false;
  }
  InitDebugStream();
  if (!CreateMainWindow() || !InitDirect3D() || !InitDirectInput()) return false;
  // No result is tested here, so startup goes on whatever becomes of the sound.
  InitDirectSound();
  if (!InitDirectPlay()) return false;
  FrameTimer.Init(GetMilliseconds());
  SeedRandomFromClock();
  return true;
}

// This runs after a failed Init too, so each call may meet a device that was never opened. The
// instance lock is a member and is let go after this body.
CApp::~CApp() {
  FreeDirectPlay();
  FreeDirectSound();
  FreeInput();
  FreeDirect3D();
  DestroyMainWindow();
}

}  // namespace maravel
