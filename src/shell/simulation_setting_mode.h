// The panel that edits CurrentSimulation: the length of a day, the speed, the sun and the driving aids.
#pragma once

#include "shell/panel_mode.h"
#include "shell/settings_page.h"

namespace maravel {

class CSimulationSettingMode final : public CPanelMode {
 public:
  CSimulationSettingMode();

 private:
  void OnActivate() override;
  void OnFrame() override;

  void AddDayLengthGroup();
  void AddSpeedGroup();
  void AddSunGroup();
  void AddDrivingGroup();
  void LockSharedSettings();

  CSettingsPage page_;
  std::vector<CControl*> shared_;  // The members of a session would drift apart if one changed these.
};

}  // namespace maravel
