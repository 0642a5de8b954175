/*
 * Lets a train be chosen and driven, with CurrentTrainGroup shared between the list and the modes.
 * HandleInput refreshes the list, offers the input to the widgets, hands what they leave to the
 * mode's Drive, and follows the list's selection last. CSetTrainMode looks for a spot on the track
 * in each frame and puts the train there on a click. CTrainViewMode steers the camera instead, and
 * UpdateCamera then ties it to the running train, from outside or from the cab.
 */
#include "editor/train/train_modes.h"

#include "foundation/data/language.h"
#include "foundation/device/input.h"
#include "layout/frame_state.h"
#include "layout/layout.h"
#include "layout/lockstep.h"
#include "layout/scene/scene.h"
#include "layout/track/picking.h"
#include "layout/train/train_group.h"
#include "layout/view/helpers_3d.h"
#include "plugin/world.h"
#include "ui/modal_boxes.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

// Below the top panel and the speed it tells, and left of the widest group of the mode bar.
constexpr int kConsistListTop = 56, kConsistListRight = 336;

constexpr float kCabNearPlane = 0.2f;  // The desk is within arm's reach.

// Null both when no train is chosen and when the chosen one is not on the track, so callers need a
// single test.
CTrainGroup* RunningTrain() {
  return CurrentTrainGroup && CurrentTrainGroup->IsEnabled() ? CurrentTrainGroup : nullptr;
}

void PutTrainAt(CTrackNode place) {
  const StartDirection direction = StartDirectionFromKeys();
  if (!CurrentTrainGroup) {
    ShowError(LanguageTexts.NoConsistSelected);
  } else if (ActiveSession) {
    // In a session the start is queued, not carried out here. Train and rail are named by their
    // ids, since a pointer means nothing on another machine.
    ActiveSession->QueueTrainControl(CurrentTrainGroup->Id(), place.railWay->Id(), place.end, place.distance,
                                     static_cast<int>(direction));
  } else {
    CurrentTrainGroup->Start(place, direction);
  }
}

}  // namespace

// At the top: the foot of the screen has the status lines, the camera's readout and, in the cab, the
// dashboard.
CDrivingMode::CDrivingMode() {
  consists_.Create({ScreenWidth - kConsistListRight, kConsistListTop}, &root_,
                   [this](const CListViewItem* row) { return MenuFor(row); });
}

CPopupMenu* CDrivingMode::MenuFor(const CListViewItem* row) {
  menu_.Clear();
  menu_.AddItem(LanguageTexts.ChangeName, consists_.list.RenameCommand(), row && OffersRenaming());
  return &menu_;
}

void CDrivingMode::OnActivate() { consists_.Refill(); }

void CDrivingMode::HandleInput() {
  // Comes before the widgets, so that they work on rows that match the trains.
  consists_.Refresh();
  if (!ProcessWidgets()) Drive();
  consists_.FollowSelection();
}

// Alt+Tab is the desktop's own key for switching windows.
bool CDrivingMode::IsTabPressed() { return IsKeyPressed(Key::Tab) && !IsAltDown(); }

void CDrivingMode::SelectNextTrain() {
  CurrentLayout->NextTrainGroup(IsShiftDown());
  if (!CurrentTrainGroup) return;
  // Row and train have to agree here, because FollowSelection reads the list's selection after
  // Drive, in the same frame.
  consists_.list.Select(CurrentTrainGroup->number);
  consists_.list.EnsureVisible(CurrentTrainGroup->number);
}

void CDrivingMode::DrawStatus() {
  consists_.Refresh();  // The step may have coupled away a train whose row is being renamed.
  BeginOverlayLines();
  if (CurrentTrainGroup) CurrentTrainGroup->DrawStatus();
}

void CSetTrainMode::OnActivate() {
  CDrivingMode::OnActivate();
  // A spot found before the mode was entered must not be drawn or clicked.
  RailScreenPick.Clear();
}

bool CSetTrainMode::OffersRenaming() const { return !ActiveSession; }

void CSetTrainMode::Drive() {
  if (IsTabPressed()) SelectNextTrain();
  if (CurrentTrainGroup) CurrentTrainGroup->HandleInput();

  // With Shift and Ctrl held over a running train no spot is searched for. The pick stays empty,
  // and a click cannot put the train elsewhere.
  const bool splitting = RunningTrain() && IsShiftDown() && IsCtrlDown();
  RailScreenPick.Clear();
  if (!splitting) CurrentScene->Track().SelectObjects({PickKind::Spot, PointerPosition()}, false);
  // The camera is asked even when nothing was picked, since it handles drags with the same call.
  const bool clicked = GetCamera()->ProcessInput(DragStyle::GroundPlane) == CameraInput::LeftClicked;
  if (clicked && RailScreenPick) PutTrainAt(RailScreenPick.found);
}

void CSetTrainMode::DrawStatus() {
  if (DisplayMode == DisplayLevel::Full) DrawPickedRailWayEnds();
  CDrivingMode::DrawStatus();
}

void CTrainViewMode::OnActivate() {
  CDrivingMode::OnActivate();
  follow_.SetMatrix(IdentityMatrix);
}

void CTrainViewMode::Drive() {
  // While text is being edited, Space belongs to the text.
  if (IsKeyPressed(Key::Space) && !TextEditingFlag) cabView_ = !cabView_;
  if (IsTabPressed()) SelectNextRunningTrain();
  if (CurrentTrainGroup) CurrentTrainGroup->HandleInput();

  CCamera& camera = *GetCamera();
  if (cabView_ && RunningTrain()) {
    // In the cab the pointer may only zoom; UpdateCamera takes the viewpoint from the train. Cab
    // view without a running train falls through to the outside view.
    camera.ProcessInput(DragStyle::ZoomOnly);
  } else if (camera.ProcessInput(DragStyle::GroundPlane, &follow_) == CameraInput::None) {
    // The keys move the camera only in a frame in which the pointer did nothing to it.
    camera.HandleKeys(&follow_);
  }
}

CompassPlace CTrainViewMode::GetCompassPlace() const {
  return cabView_ && RunningTrain() ? CompassPlace::HighLeft : CompassPlace::Low;
}

void CTrainViewMode::SelectNextRunningTrain() {
  // One step for each train at most, so the search ends even when none is running. Without trains
  // the error comes at once.
  for (int tries = CurrentLayout->TrainGroupCount(); tries > 0; --tries) {
    SelectNextTrain();
    if (RunningTrain()) return;
  }
  ShowError(LanguageTexts.NoConsistSet);
}

// Either view may follow the train into another scene, and so to another camera.
void CTrainViewMode::UpdateCamera() {
  CTrainGroup* const train = RunningTrain();
  if (!train) return UpdateCameraView();
  if (cabView_) {
    train->HandleCabCamera();
    // GetCamera() is asked only after the train has been, as the train may just have brought in
    // another scene's camera.
    return GetCamera()->AdoptView(kCabNearPlane, &follow_);
  }
  // The last frame goes in and the new one comes out through the same matrix.
  Matrix4 frame = follow_.GetMatrix();
  train->GetFollowCameraFrame(frame);
  follow_.SetMatrix(frame);
  GetCamera()->UpdateView(PreviewLight::No, &follow_);
}

}  // namespace maravel
