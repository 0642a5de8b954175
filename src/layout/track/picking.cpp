/*
 * Measures track against the pointer or a screen box, and shows what was found. A query projects
 * world points to the screen and changes an object's flags: Box marks what it contains, and Commit
 * turns marks into a selection through CommitMark. The marker functions read the shared pick
 * records, while the highlight functions use the flags as an index into tables of materials or
 * colours.
 */
#include "layout/track/picking.h"

#include <algorithm>

#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "foundation/draw/view.h"
#include "layout/track/rail_way.h"
#include "plugin/objects/highlight.h"
#include "plugin/world.h"
#include "plugintypes/skin_plugin.h"
#include "plugintypes/track/rail_plugin.h"

namespace maravel {
namespace {

constexpr float kPixelsPerRadian = 500;  // Roughly, at the default zoom.
constexpr float kSmallestPickRadius = 5;
constexpr Color kPickedArmColor = 0xFF00FFFF;

bool DrawPickedEnds(const CTrackNode& picked) {
  // A copy, so that lifting the marker onto the rails leaves the pick itself unchanged.
  CTrackNode onRails = picked;
  if (const CRailPlugin* rail = picked.railWay->Plugins().rail)
    onRails.frame.pos = rail->LiftedPosition(picked.frame.pos, picked.frame.right);
  Device->Change({.lighting = true});
  DrawLinkMarker(onRails);
  picked.railWay->DrawEndMarkers();
  return true;
}

}  // namespace

unsigned CommitMark(unsigned flags) {
  // The result never keeps the mark, and Ctrl wins over Shift. Flags of 3 become 2, but 0 with
  // Ctrl. Flags of 2 become 0 with no key held, and stay 2 with either key.
  const bool marked = flags & kMarked, selected = flags & kSelected;
  if (IsCtrlDown()) return selected && !marked ? kSelected : 0;
  return marked || (selected && IsShiftDown()) ? kSelected : 0;
}

TrackQuery::TrackQuery(PickKind queryKind, Vector2 corner, Vector2 opposite)
    : kind(queryKind), min_(corner), max_(opposite) {
  // A point must stay in min_, from which DistanceTo measures. Sorting would mix it with the
  // unused second corner.
  if (kind != PickKind::Box) return;
  if (min_.x > max_.x) std::swap(min_.x, max_.x);
  if (min_.y > max_.y) std::swap(min_.y, max_.y);
}

std::optional<float> TrackQuery::DistanceTo(Vector3 point) const {
  const ScreenPosition at = WorldToScreen(point);
  if (at.behind) return std::nullopt;
  return Length(Vector2{at.x, at.y} - min_);
}

bool TrackQuery::Contains(Vector3 point) const {
  const ScreenPosition at = WorldToScreen(point);
  return !at.behind && min_.x <= at.x && at.x <= max_.x && min_.y <= at.y && at.y <= max_.y;
}

void TrackQuery::UpdateFlags(unsigned& flags, Vector3 center) const {
  if (kind == PickKind::Commit) flags = CommitMark(flags);
  // A box clears the mark before it tests the centre, so an object that a shrinking box leaves out
  // loses its mark again.
  if (kind == PickKind::Box || kind == PickKind::Point) flags &= ~kMarked;
  if (kind == PickKind::Box && Contains(center)) flags |= kMarked;
}

float PickRadius(Vector3 center, float radius) {
  const float apparentDistance = Distance(GetViewEye(), center) * CameraZoomRatio;
  // For small angles, radius over distance is the angle in radians. A radius of 2 at an apparent
  // distance of 20 gives 500 * 2 / 20 = 50 pixels, and something tiny or far away still gets 5.
  return std::max(kSmallestPickRadius, kPixelsPerRadian * radius / apparentDistance);
}

bool DrawPickedRailWayEnds() {
  // The record is tested first, because an empty one has no rail way to ask for its scene.
  return RailScreenPick && RailScreenPick.found.railWay->GetScene() == CurrentScene &&
         DrawPickedEnds(RailScreenPick.found);
}

bool DrawPickedWarpEnds() { return RailWorldPick && DrawPickedEnds(RailWorldPick.found); }

bool DrawPolePickMarker() {
  if (!PoleArmPick) return false;
  Device->SetTexture(nullptr);
  Device->SetWorld(IdentityMatrix);
  Device->Change({.lighting = false});
  PoleArmPick.found.DrawMarker(kPickedArmColor);
  return true;
}

void DrawLinkMarker(const CTrackNode& node) {
  SkinMarkers.link.SetTranslation(node.frame.pos);
  SkinMarkers.link.SetDirection(node.frame.dir, node.frame.up);
  SkinMarkers.link.DrawPlain();
}

const Material* HighlightOfFlags(bool shown, unsigned flags) {
  return shown && flags ? &HighlightMaterialTable[flags] : nullptr;
}

void PrepareHighlightSweep(unsigned flags) {
  Device->SetTexture(nullptr);
  Device->SetMaterial(TranslucentHighlightMaterialTable[flags]);
  Device->SetWorld(IdentityMatrix);
}

Color HighlightColor(unsigned flags) {
  constexpr std::array<Color, 4> kColors{kWhite, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00};
  // Index 0 is neither flag, 1 marked, 2 selected and 3 both. The mask keeps any other bit from
  // reading past the four colours.
  return kColors[flags & (kMarked | kSelected)];
}

}  // namespace maravel
