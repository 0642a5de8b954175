/*
 * Tests models against the one shared PickQuery, by the centre of each on the screen.
 * SetPickRegion starts a query, and then each object of the pass is given to TestPickModel. A box
 * only sets the hit flag, while a point also keeps the nearest object with its instance and frame.
 */
#include "plugin/objects/pick_query.h"

#include <algorithm>

#include "foundation/draw/frame.h"
#include "foundation/draw/view.h"
#include "plugin/world.h"

namespace maravel {
namespace {

constexpr float kPixelsPerRadian = 500;  // Roughly, at the default zoom.
constexpr float kSmallestPickRadius = 5;

constexpr bool IsBoxKind(PickKind kind) { return kind == PickKind::Box || kind == PickKind::Commit; }

// The model's rough size in pixels, but at least 5 so that far ones can still be picked. At zoom
// 1, a radius of 2 gives 10 pixels at distance 100, and 5 instead of 1 at distance 1000.
float PickRadius(const CFrame& frame) {
  const float apparentDistance = Distance(GetViewEye(), frame.GetWorldCenter()) * CameraZoomRatio;
  return std::max(kSmallestPickRadius, kPixelsPerRadian * frame.GetWorldRadius() / apparentDistance);
}

void TestBox(Vector2 point) {
  const Vector2 min = PickQuery.min, max = PickQuery.max;
  if (min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y) PickQuery.hit = true;
}

void TestNearest(const CModelObject& object, const CFrame& frame, Vector2 point) {
  const float distance = Length(point - PickQuery.min);
  // Of two models at the same distance, the one tested first stays.
  const bool nearest = PickQuery.bestDistance < 0 || distance < PickQuery.bestDistance;
  if (!(nearest && distance < PickRadius(frame))) return;
  PickQuery.hit = true;
  PickQuery.bestDistance = distance;
  PickQuery.bestObject = &object;
  PickQuery.bestInstance = PickQuery.currentInstance;
  // Kept by address, so the record must live as long as the result is used.
  PickQuery.bestFrame = &frame;
}

}  // namespace

void ModelPickQuery::ForgetBest() {
  bestDistance = -1;
  bestObject = nullptr;
  bestInstance = nullptr;
  bestFrame = nullptr;
}

void SetPickRegion(PickKind kind, Vector2 min, Vector2 max) {
  // A point lies in `min` alone, and sorting it against `max` could swap its coordinates away.
  if (IsBoxKind(kind)) {
    if (min.x > max.x) std::swap(min.x, max.x);
    if (min.y > max.y) std::swap(min.y, max.y);
  }
  PickQuery.kind = kind;
  PickQuery.min = min;
  PickQuery.max = max;
  PickQuery.ForgetBest();
}

void TestPickModel(const CModelObject& object, const CFrame& frame) {
  if (!frame.GetMesh()) return;
  const ScreenPosition center = WorldToScreen(frame.GetWorldCenter());
  if (center.behind) return;
  // The other kinds fall through both branches, and no model answers them.
  if (IsBoxKind(PickQuery.kind)) {
    TestBox({center.x, center.y});
  } else if (PickQuery.kind == PickKind::Nearest || PickQuery.kind == PickKind::Point) {
    TestNearest(object, frame, {center.x, center.y});
  }
}

}  // namespace maravel
