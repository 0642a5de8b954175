/*
 * Connects the selection gesture to the scene's structures or stations. Each frame the camera
 * reads the mouse, SelectionDrag turns that into queries, and Query passes them to the scene
 * through the virtual QuerySelection. Delete is looked at only after the gesture has had its turn.
 */
#include "editor/structure/edit_struct_mode.h"

#include "foundation/device/input.h"
#include "layout/frame_state.h"
#include "layout/lockstep.h"
#include "layout/scene/scene.h"
#include "layout/track/picking.h"
#include "plugin/world.h"

namespace maravel {

void CEditStructMode::QuerySelection(PickKind kind) const { CurrentScene->SelectStructs(kind); }

void CEditStructMode::DeleteSelected() const { CurrentScene->DeleteStruct(nullptr); }

void CEditStationMode::QuerySelection(PickKind kind) const { CurrentScene->SelectStations(kind); }

void CEditStationMode::DeleteSelected() const { CurrentScene->DeleteStation(nullptr); }

void CEditStructMode::OnActivate() {
  CurrentEditSubject = Subject();
  // A gesture cut short by leaving the mode must not go on here.
  drag_.Cancel();
}

void CEditStructMode::HandleInput() {
  const CameraInput input =
      GetCamera()->ProcessInput(ActiveSession ? DragStyle::GroundPlane : DragStyle::EdgePan);
  // The camera still moves in a network session, but nothing can be selected or deleted.
  if (ActiveSession) return;
  const SelectionDrag::Result result = drag_.Follow(input, std::bind_front(&CEditStructMode::Query, this));
  // Delete is ignored while the left button is down, since the selection is still being made.
  if (result == SelectionDrag::Result::Busy || !IsKeyPressed(Key::Delete)) return;
  RecordUndo();
  DeleteSelected();
}

void CEditStructMode::Query(PickKind kind, Vector2 corner, Vector2 opposite) const {
  // The region must be set before the scene is asked.
  SetPickRegion(kind, corner, opposite);
  QuerySelection(kind);
  // Fulfils what SelectionDrag asks of a Point query: the object found has to be marked before
  // Commit follows.
  if (kind == PickKind::Point && PickQuery.bestInstance) PickQuery.bestInstance->flags |= kMarked;
}

void CEditStructMode::DrawStatus() {
  if (DisplayMode != DisplayLevel::Full) return;
  ActiveSession ? DrawCannotEditNotice() : drag_.DrawBox();
}

}  // namespace maravel
