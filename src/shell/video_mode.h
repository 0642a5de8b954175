// The panel that edits CurrentCapture, shows the numbers of the next files, and works the recorder.
#pragma once

#include "shell/panel_mode.h"
#include "shell/settings_page.h"

namespace maravel {

class CVideoMode final : public CPanelMode {
 public:
  CVideoMode();

  void ReadSettings(DataReader* in) override;
  void WriteSettings(DataWriter& out) override;

 private:
  void OnActivate() override;
  void OnFrame() override;

  void AddPictureGroup();
  void AddRecordingGroup();
  void ShowCounters();

  CSettingsPage page_;
  CLabel* pictureCounter_ = nullptr;
  CLabel* frameCounter_ = nullptr;
};

}  // namespace maravel
