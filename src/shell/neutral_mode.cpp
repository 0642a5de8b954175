/*
 * Lets the user look around the scene, pick a model to follow, work its switches, use warps and
 * throw points. Input goes first to the widgets, then to ThrowPoints or LookAround, and a left
 * click in the latter leads to Pick or ClickWarp. The picked model is shared by the camera's track
 * target, the switch panel and the status drawing, so Pick and ClearSelection change these
 * together. UpdateCamera also repairs the selection when the model has been deleted or the camera
 * has led into another scene.
 */
#include "shell/neutral_mode.h"

#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "foundation/device/main_window.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/track/picking.h"
#include "plugin/model_plugin.h"
#include "plugin/world.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

void DrawPointUnderPointer() {
  Device->SetWorld(IdentityMatrix);
  Device->SetTexture(nullptr);
  Device->Change({.lighting = false});
  if (ConnectorPick) ConnectorPick.found->DrawMarker(0, true);
}

}  // namespace

CNeutralMode::CNeutralMode() {
  panel_.Create({16, ScreenHeight - 192}, &root_, true);
  panel_.window.closeBox.onClick = [this] { panel_.window.shown = false; };
  panel_.window.shown = false;
}

void CNeutralMode::OnActivate() {
  // Activated while already current, the mode drops its selection. Otherwise only the window is
  // hidden, and a model still picked stays picked.
  if (CurrentMode == this) ClearSelection();
  panel_.window.shown = false;
  CurrentScene->Track().SelectRailConnectors({PickKind::Ends, PointerPosition()});
  showsPoints_ = false;
}

void CNeutralMode::ClearSelection() {
  // Other scene modes call this as they are activated, and there may be no scene and so no camera.
  if (CCamera* const camera = GetCamera()) camera->SetTrackTarget({});
  // This must come before picked_ is emptied, which is the only way to the plugin here.
  if (picked_) picked_.Model()->plugin->ClearPanelInstance();
  picked_ = {};
  hasSelection_ = panel_.window.shown = false;
}

void CNeutralMode::Pick(const PickedModel& target) {
  picked_ = target;
  hasSelection_ = panel_.window.shown = true;
  GetCamera()->SetTrackTarget(target);
  CPlacedModel& model = *target.Model();
  // The plugin serves the model that is bound to it, so binding comes before the switch list is
  // filled.
  model.plugin->BindSwitches(model);
  model.plugin->FillSwitchList(panel_.switches, panel_.options, &model);
}

void CNeutralMode::UpdateCamera() {
  // A deleted model empties picked_ but not hasSelection_; the mismatch is the sign that the
  // window and the camera's target still have to be cleared.
  if (hasSelection_ && !picked_) ClearSelection();
  // Remembered because UpdateCameraView can change CurrentScene; GetCamera below then gives the
  // new scene's camera.
  const CScene* const scene = CurrentScene;
  UpdateCameraView();
  // Each scene's camera has its own target, and the one that has just led us here need not be the last
  // picked.
  const PickedModel followed = GetCamera()->TrackTarget();
  if (CurrentScene != scene && followed && followed.Model() != picked_.Model()) Pick(followed);
}

void CNeutralMode::HandleInput() {
  showsPoints_ = false;
  if (ProcessWidgets()) return;
  if (ManualControlActive && IsAltDown()) {
    ThrowPoints();
  } else {
    LookAround();
  }
  UpdateSwitches();
}

void CNeutralMode::ThrowPoints() {
  // Input comes after drawing in a frame, so the marker for this pick is drawn by DrawStatus in
  // the next one.
  showsPoints_ = true;
  CurrentScene->Track().SelectRailConnectors({PickKind::Point, PointerPosition()});
  // The camera takes its input before the test for a connector, so the view can still be moved
  // with Alt held over empty ground.
  const bool clicked = GetCamera()->ProcessInput(DragStyle::GroundPlane) == CameraInput::LeftClicked;
  if (!ConnectorPick) return;
  ConnectorPick.found->flags |= kMarked;
  if (clicked) ConnectorPick.found->TogglePoint();
}

void CNeutralMode::LookAround() {
  const CameraInput input = GetCamera()->ProcessInput(DragStyle::GroundPlane);
  // With Shift and Ctrl both down, clicks are passed over and the keys are served instead.
  if (input == CameraInput::None || (IsShiftDown() && IsCtrlDown())) {
    GetCamera()->HandleKeys();
    if (picked_) picked_.Model()->OnDeleteKey();
  } else if (input == CameraInput::LeftClicked) {
    Click();
  } else if (input == CameraInput::RightClicked) {
    ClearSelection();
  }
}

void CNeutralMode::Click() {
  CurrentLayout->PickPlacedModels(PickKind::Nearest, PointerPosition(), {});
  CurrentLayout->Warps().Pick({PickKind::Point, PointerPosition()});
  const PickedModel model = PickedModel::FromPickQuery();
  // The nearer of the two wins, and a tie goes to the model: with the model at 12, a warp at 9 is
  // clicked but one at 12 is not. When neither is hit, the selection stays as it is.
  if (model && !(WarpPick && WarpPick.distance < PickQuery.bestDistance)) {
    Pick(model);
  } else if (WarpPick) {
    ClickWarp();
  }
}

// The first click brings the warp into the middle of the view, and the second travels through it.
void CNeutralMode::ClickWarp() {
  constexpr float kCentred = 1;  // Metres from the focus.
  const CRailEndRef end = WarpPick.found;
  const Vector3 position = end.Connector().Pos();
  // While a model is picked, even a centred warp only ends the selection; it takes another click
  // to travel.
  if (!picked_ && Distance(position, GetCamera()->focus) < kCentred) return end.JumpTo();
  ClearSelection();
  GetCamera()->focus = position;
}

void CNeutralMode::UpdateSwitches() {
  if (!picked_ || !panel_.window.shown) return;
  CPlacedModel& model = *picked_.Model();
  model.plugin->BindSwitches(model);
  model.plugin->UpdateSwitchList(panel_.switches, panel_.options);
}

void CNeutralMode::DrawStatus() {
  if (showsPoints_) DrawPointUnderPointer();
  // A model that is in another scene stays picked but gets no highlight or information here.
  if (!picked_ || picked_.Model()->GetScene() != CurrentScene) return;
  if (DisplayMode == DisplayLevel::Full) CPlacedModel::DrawHighlight(*picked_.Frame());
  picked_.Model()->DrawInfo();
}

}  // namespace maravel
