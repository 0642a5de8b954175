/*
 * Turns clicks on the track into the editing of routines or, under manual control, into the
 * throwing of points. In each frame HandleInput drops what belongs to another scene, lets the
 * widgets go first, and has MarkTarget mark the nearer of point and station. A click passes that
 * target to Click, which weighs it against the warps. ClosePanels resets panels, flags and
 * editedPoint_ together, and runs before anything new is opened.
 */
#include "editor/train/travel_setting_mode.h"

#include "foundation/data/language.h"
#include "layout/editing.h"
#include "layout/frame_state.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/track/picking.h"
#include "layout/view/helpers_3d.h"
#include "plugin/objects/pick_query.h"
#include "plugin/world.h"
#include "ui/modal_boxes.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

// The first click brings the warp into the middle of the view, and the second travels through it.
void ClickWarp(CRailEndRef end) {
  constexpr float kCentred = 1;  // Metres from the focus.
  const Vector3 position = end.Connector().Pos();
  // From 12 metres away a click only centres the warp; the next finds it at the focus and travels.
  if (Distance(position, GetCamera()->focus) < kCentred) return end.JumpTo();
  GetCamera()->focus = position;
}

}  // namespace

CTravelSettingMode::CTravelSettingMode() {
  // Closing a panel by its own means also removes the marks of what was edited.
  pointPanel_.onClose = diaPanel_.onClose = [this] { ClosePanels(); };
}

void CTravelSettingMode::OnActivate() {
  HeaderCaption = LanguageTexts.DiaSetting;
  CurrentEditSubject = EditSubject::Routines;
  ClosePanels();
}

void CTravelSettingMode::ClosePanels() {
  pointPanel_.Close();
  diaPanel_.Close();
  editedPoint_ = nullptr;
  // Remembered so that HandleInput and DrawStatus notice when the scene has changed.
  scene_ = CurrentScene;
  CurrentScene->Track().DeselectConnectors();
  ConnectorPick.Clear();
  for (const auto& station : CurrentScene->Stations()) station->flags = 0;
}

void CTravelSettingMode::HandleInput() {
  // editedPoint_ and the open panel belong to the scene that was left.
  if (scene_ != CurrentScene) ClosePanels();
  if (ProcessWidgets()) return;
  const Target target = MarkTarget();
  if (GetCamera()->ProcessInput(DragStyle::GroundPlane) == CameraInput::LeftClicked) Click(target);
}

CTravelSettingMode::Target CTravelSettingMode::MarkTarget() {
  CurrentScene->Track().SelectRailConnectors({PickKind::Point, PointerPosition()});
  SetPickRegion(PickKind::Point, PointerPosition(), {});
  CurrentScene->SelectStations(PickKind::Point);

  // The cast relies on the query just made having looked at stations only.
  auto* const station = static_cast<CStation*>(PickQuery.bestInstance);
  // At distances 12 and 15 the nearer wins; when they are equal, the station does.
  if (ConnectorPick && (!station || ConnectorPick.distance < PickQuery.bestDistance)) {
    ConnectorPick.found->flags |= kMarked;
    return {.point = ConnectorPick.found, .distance = ConnectorPick.distance};
  }
  // DrawStatus draws whatever is still picked, so a point that lost to a station, or was not
  // found, must go.
  ConnectorPick.Clear();
  if (!station) return {};
  station->flags |= kMarked;
  return {.station = station, .distance = PickQuery.bestDistance};
}

void CTravelSettingMode::Click(const Target& target) {
  CurrentLayout->Warps().Pick({PickKind::Point, PointerPosition()});
  // A negative distance means that nothing else was hit, so any warp wins. Otherwise it has to be
  // strictly nearer.
  if (WarpPick && (target.distance < 0 || WarpPick.distance < target.distance)) {
    ClickWarp(WarpPick.found);
  } else if (target.point) {
    ClickPoint(*target.point);
  } else if (target.station) {
    ClickStation(*target.station);
  }
}

void CTravelSettingMode::ClickPoint(CRailConnector& point) {
  if (ManualControlActive) return point.TogglePoint();
  // Has to precede the lines below, since it clears the very pointer and flags that they set.
  ClosePanels();
  editedPoint_ = &point;
  point.flags = kSelected;
  pointPanel_.SetInstance(point.pointInst);
  GetCamera()->focus = point.Pos();
}

void CTravelSettingMode::ClickStation(CStation& station) {
  if (ManualControlActive) {
    PlaySkinSound(SkinSound::Error);
  } else if (!station.HasStoppablePlatform()) {
    ShowError(LanguageTexts.NoPlatform);
  } else {
    ClosePanels();
    station.flags = kSelected;
    diaPanel_.SetInstance(station.Timetable());
    GetCamera()->focus = station.pos;
  }
}

void CTravelSettingMode::DrawStatus() {
  // The scene may differ from the one in which editedPoint_ was chosen.
  if (DisplayMode != DisplayLevel::Full || scene_ != CurrentScene) return;
  BeginOverlayLines();
  if (ConnectorPick) ConnectorPick.found->DrawMarker(0, ManualControlActive);
  if (editedPoint_) editedPoint_->DrawMarker(0, false);
}

}  // namespace maravel
