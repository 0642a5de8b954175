// The two side panels: the branch that a train takes at a point, and what it does at a platform.
#pragma once

#include "editor/train/side_panel.h"

namespace maravel {

class CPointSettingPanel final : public CSidePanel {
 public:
  explicit CPointSettingPanel(CControl& root);

 private:
  void LayoutSetting(int width) override;
  void ShowElement(const CElement& element) override;
  void ApplySetting(CElement& element) override;

  std::array<CRadioButton, 3> choices_;
};

// Three cars beside a platform, which are dragged to where the train is to stop.
class StopPositionGauge final : public CControl {
 public:
  bool ProcessInput() override;
  void Draw() override;

  float offset = 0;  // In lengths of the platform, from -1 to 1.

 private:
  bool dragging_ = false;
};

class CDiaSettingPanel final : public CSidePanel {
 public:
  explicit CDiaSettingPanel(CControl& root);

 private:
  struct TimeField {
    CEditCtrl edit;
    CLabel unit;
  };

  void LayoutSetting(int width) override;
  void ShowElement(const CElement& element) override;
  void ApplySetting(CElement& element) override;

  std::array<CRadioButton, 3> actions_;
  std::array<CRadioButton, 2> timeTypes_;
  std::array<TimeField, 3> time_;  // Hours, minutes and seconds.
  StopPositionGauge gauge_;
};

}  // namespace maravel
