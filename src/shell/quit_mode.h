// The screen that asks whether the program is to end.
#pragma once

#include "shell/panel_mode.h"

namespace maravel {

class CQuitMode final : public CPanelMode {
 private:
  void OnActivate() override;
  void OnFrame() override {}
};

}  // namespace maravel
