// The mode that the program starts in and that Esc returns to. The user looks around, clicks a model to
// follow it and set its switches, clicks a warp to travel through it, and with Alt throws points by hand.
#pragma once

#include "layout/view/picked_model.h"
#include "shell/scene_mode.h"
#include "shell/switch_panel.h"

namespace maravel {

class CNeutralMode final : public CSceneMode {
 public:
  CNeutralMode();

  // A model that is deleted drops out of it by itself.
  const PickedModel& Picked() const { return picked_; }
  void ClearSelection();

  void UpdateCamera() override;

 private:
  bool ShowsCameraOptions() const override { return true; }
  void OnActivate() override;
  void HandleInput() override;
  void DrawStatus() override;

  void ThrowPoints();
  void LookAround();
  void Click();
  void ClickWarp();
  void Pick(const PickedModel& target);
  void UpdateSwitches();

  PickedModel picked_;
  bool hasSelection_ = false;  // Still true when the picked model has just been deleted.
  bool showsPoints_ = false;
  SwitchPanel panel_;
};

}  // namespace maravel
