/*
 * Two tools that join things in two clicks: WireTool strings a line between pole arms, and
 * WarpTool links two railway ends. Pick refreshes what lies under the pointer, Click acts on that
 * pick, and Draw shows it with the first choice. A refused second click reports an error and keeps
 * the first choice, while a successful one resets the tool.
 */
#include "editor/track/connect_tools.h"

#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "layout/editing.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/track/picking.h"
#include "layout/view/helpers_3d.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "ui/modal_boxes.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

constexpr Color kFirstColor = 0xFFFFFF00;
constexpr Color kPickedColor = 0xFF00FFFF;

// Works on a copy, so the caller's link keeps its flag. The new flag depends on the old one: with
// Dir (0, 0, 1) and a target 5 further along Z, an unset flag gives 5 > 0 and becomes set, while a
// set one gives -5 and is cleared.
CPoleLink LeavingToward(CPoleLink link, Vector3 target) {
  const Vector3 facing = link.forward ? -link.pole->Dir() : link.pole->Dir();
  link.forward = Dot(facing, target - link.ArmPos()) > 0;
  return link;
}

}  // namespace

void WireTool::Pick() {
  // The first arm belongs to the scene it was picked in, so a change of scene drops it.
  if (std::exchange(scene_, CurrentScene) != CurrentScene) Reset();
  CurrentScene->Track().SelectPoles({PickKind::Spot, PointerPosition()});
}

void WireTool::Click() {
  if (!PoleArmPick) return;
  const CPoleLink picked = PoleArmPick.found;
  TrackNetwork& track = CurrentScene->Track();
  // Without a line plugin each click merely chooses the first arm again, so the dereference below
  // never meets null.
  if (!first_.pole || !CurrentLinePlugin) {
    first_ = picked;
  } else if (first_.IsSameArm(picked)) {
    ShowError(LanguageTexts.SameSrcAndDest);
  } else if (track.FindLine(first_, picked)) {
    ShowError(LanguageTexts.LineAlreadyExists);
  } else {
    RecordUndo();
    track.AddLine(LeavingToward(first_, picked.ArmPos()), LeavingToward(picked, first_.ArmPos()),
                  *CurrentLinePlugin);
    Reset();
    CurrentScene->RebuildModels();
  }
}

void WireTool::Draw() const {
  // Until Pick has run in the new scene, first_ may still refer to the old one.
  if (scene_ != CurrentScene) return;
  BeginOverlayLines();
  DrawPolePickMarker();
  if (!first_.pole) return;
  first_.DrawMarker(kFirstColor);
  if (PoleArmPick) DrawProjectedSegment(first_.ArmPos(), PoleArmPick.found.ArmPos(), kFirstColor);
}

void WarpTool::Pick() { CurrentScene->Track().SelectObjects({PickKind::Ends, PointerPosition()}, false); }

void WarpTool::Click() {
  if (!RailScreenPick) return;
  const CTrackNode picked = RailScreenPick.found;
  if (!first_.IsAttached()) {
    first_ = picked;
  } else if (first_.railWay == picked.railWay && first_.end == picked.end) {
    ShowError(LanguageTexts.SameSrcAndDest);
  } else {
    RecordUndo();
    CurrentLayout->Warps().Connect(first_, picked);
    Reset();
  }
}

void WarpTool::Draw() const {
  // Unlike a wire, a warp may be begun in one scene and finished in another. The first end is
  // kept, but drawn only in its own scene.
  const bool firstIsHere = first_.IsAttached() && first_.railWay->GetScene() == CurrentScene;
  Device->Change({.lighting = true});
  if (firstIsHere) DrawLinkMarker(first_);
  const bool picked = DrawPickedRailWayEnds();

  // The solid markers need lighting and come first, then the state changes for the flat boxes and
  // the segment.
  BeginOverlayLines();
  if (picked) DrawScreenBox(RailScreenPick.found.frame.pos, kPickedColor, kMarkerHalfSize);
  if (!firstIsHere) return;
  DrawScreenBox(first_.frame.pos, kFirstColor, kMarkerHalfSize);
  if (picked) DrawProjectedSegment(first_.frame.pos, RailScreenPick.found.frame.pos, kFirstColor);
}

}  // namespace maravel
