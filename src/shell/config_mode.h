// The configuration panel: two pages that edit CurrentSettings.
#pragma once

#include "shell/panel_mode.h"
#include "shell/settings_page.h"
#include "ui/edit_ctrl.h"

namespace maravel {

class CConfigMode final : public CPanelMode {
 public:
  CConfigMode();

 private:
  void OnActivate() override;
  void OnFrame() override;
  void DrawContent() override;

  void AddInterfaceGroup();
  void AddDeviceGroup();
  void AddAccessoryGroup();
  void AddEffectGroup();
  void AddSoundGroup();
  void AddMiscellaneousGroup();
  void AddStereoscopyGroup();

  CSettingsPage first_, second_;
  // Holds the interval as text, so that a half-typed number can stand. OnFrame parses it into
  // CurrentSettings in every frame, which makes the field the master while the panel is in front.
  CEditCtrl stereoInterval_;
};

}  // namespace maravel
