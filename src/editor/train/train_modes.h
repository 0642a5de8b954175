// The two views in which a train is chosen from a list and driven: the one that puts it on the track, and
// the one that rides with it.
#pragma once

#include "editor/train/consist_list.h"
#include "foundation/draw/frame.h"
#include "shell/scene_mode.h"
#include "ui/popup_menu.h"

namespace maravel {

class CDrivingMode : public CSceneMode {
 protected:
  CDrivingMode();

  void OnActivate() override;
  void DrawStatus() override;
  // The input that the list has left.
  virtual void Drive() = 0;
  virtual bool OffersRenaming() const { return true; }

  static bool IsTabPressed();
  void SelectNextTrain();  // With Shift, the one before.

 private:
  void HandleInput() final;
  CPopupMenu* MenuFor(const CListViewItem* row);

  ConsistWindow consists_;
  CPopupMenu menu_;
};

class CSetTrainMode final : public CDrivingMode {
  void OnActivate() override;
  void DrawStatus() override;
  void Drive() override;
  bool OffersRenaming() const override;
};

class CTrainViewMode final : public CDrivingMode {
 public:
  void UpdateCamera() override;

 private:
  void OnActivate() override;
  void Drive() override;
  bool ShowsCameraOptions() const override { return true; }
  bool HidesFocusMarker() const override { return cabView_; }
  bool ShowsCabDesk() const override { return cabView_; }
  // Clear of the desk's instruments.
  CompassPlace GetCompassPlace() const override;

  void SelectNextRunningTrain();

  bool cabView_ = false;
  CFrame follow_;  // The middle of the train.
};

}  // namespace maravel
