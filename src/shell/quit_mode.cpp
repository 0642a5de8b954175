/*
 * Asks in a yes/no box whether to quit: yes clears CurrentMode after a short wait, and no returns
 * to the neutral mode.
 */
#include "shell/quit_mode.h"

#include "foundation/device/frame_timer.h"
#include "shell/mode_bar.h"
#include "ui/modal_boxes.h"
#include "ui/modal_queue.h"

namespace maravel {
namespace {

void Quit() {
  constexpr int kClickSoundMilliseconds = 200;
  // Leaves the click 200 ms to be heard.
  WaitMilliseconds(kClickSoundMilliseconds);
  CurrentMode = nullptr;
}

}  // namespace

void CQuitMode::OnActivate() {
  CYesNoBox& box = InstallModalWindow(
      std::make_unique<CYesNoBox>(LanguageTexts.QuitCfmMessage, LanguageTexts.QuitCfm, false));
  box.yesCommand = Quit;
  box.noCommand = ReturnToNeutral;
}

}  // namespace maravel
