/*
 * Keeps the state of a track node: the cant that its linked ends agree on, the hand-set point
 * state, and the marker that shows it. CRailWay fills the slots and UpdateCant reads them, so the
 * ends must be linked before the cant is settled. After that UpdateCant leaves it alone, while
 * SetCantFromUp can still replace it.
 */
#include "layout/track/rail_connector.h"

#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/draw/text_cache.h"
#include "foundation/draw/view.h"
#include "layout/lockstep.h"
#include "layout/track/track_network.h"
#include "layout/view/helpers_3d.h"

namespace maravel {
namespace {

constexpr Color kLabelBackground = 0x80FFFFFF;

void DrawLabel(Vector3 point, std::string_view label) {
  const ScreenPosition at = WorldToScreen(point);
  if (at.behind) return;
  const int x = RoundToInt(at.x), y = RoundToInt(at.y);
  const CTextCacheEntry& text = TextCache().Get(label);
  Device->SetTexture(nullptr);
  FillRect2D(x + 8, y - 8, x + 12 + text.Width(), y + 8, kLabelBackground);
  text.Draw(x + 10, y - 6, kBlack);
  Device->SetTexture(nullptr);
}

}  // namespace

CRailConnector::CRailConnector(TrackNetwork& network, Vector3 pos, Vector3 dir)
    : network_(network), frame_(MakeTrackFrame(pos, dir)) {}

CRailConnector::~CRailConnector() {
  if (ConnectorPick.found == this) ConnectorPick.Clear();
}

CScene* CRailConnector::GetScene() const { return &network_.Scene(); }

bool CRailConnector::UpdateCant() {
  if (cantSettled_) return false;
  float sum = 0;
  bool leansLeft = false, leansRight = false;
  for (const int onSide : {0, 1}) {
    for (const CRailEndRef& slot : slots_[onSide]) {
      if (!slot.railWay) continue;
      // End 0 on side 1, or end 1 on side 0, runs the way the node faces; otherwise the cant is
      // seen from behind and changes sign.
      const bool runsMyWay = slot.end != onSide;
      const float cant = slot.railWay->Link(slot.end).cant * (runsMyWay ? 1.0f : -1.0f);
      sum += cant;
      leansLeft |= cant < 0;
      leansRight |= cant > 0;
    }
  }
  // Cants of 0.06 and 0 give 0.03, but 0.06 and -0.02 give 0. With no links both flags are false,
  // so nothing is divided by zero.
  cant_ = leansLeft == leansRight ? 0 : sum / static_cast<float>(LinkCount());
  cantSettled_ = true;
  frame_.BuildAxes(cant_);
  return true;
}

void CRailConnector::SetCantFromUp(Vector3 up) {
  const CSplitter level = MakeTrackFrame(frame_.pos, frame_.dir);
  // The ratio does not depend on the length of `up`; one that lies level would divide by zero, and
  // counts as no cant.
  const float cant = Dot(up, level.right) / Dot(up, level.up);
  cant_ = std::isfinite(cant) ? cant : 0;
  cantSettled_ = true;
  frame_.BuildAxes(cant_);
}

CRailLink CRailConnector::FreeLink(int onSide) {
  for (const int track : {0, 1}) {
    if (!Slot(onSide, track).railWay) return {onSide, track, 0, this};
  }
  return {};
}

void CRailConnector::SetPointState(int state) {
  pointState_ = state != 0;
  pointInst.Take(nullptr, false).point = state ? PointChoice::Right : PointChoice::Left;
}

void CRailConnector::TogglePoint() {
  if (!ActiveSession) return SetPointState(1 - pointState_);
  // Nothing changes here yet: the new state is queued under the node's id, and a node without one
  // is passed over.
  if (Id() != ObjectId::None) ActiveSession->QueuePointToggle(Id(), 1 - pointState_);
}

void CRailConnector::TestPick(const TrackQuery& query) {
  if (query.kind != PickKind::Point) return;
  flags &= ~kMarked;
  if (IsPoint()) ConnectorPick.Offer(query.DistanceTo(Pos()), kPickReach, this);
}

void CRailConnector::DrawMarker(Color color, bool withLabel) const {
  DrawScreenBox(Pos(), color ? color : HighlightColor(flags), kMarkerHalfSize);
  if (withLabel) DrawLabel(Pos(), pointState_ ? LanguageTexts.Right : LanguageTexts.Left);
}

}  // namespace maravel
