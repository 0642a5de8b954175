/*
 * Gathers lines and labels while the scene draws itself and puts them on the screen in one go. One
 * static Overlay holds everything. BeginMapOverlay decides whether the map is active, empties the
 * lists and fixes centre, heading and screen centre, so it must run before WorldToMap or any of
 * the adding functions. Lines are projected and batched as they come, while labels are given a
 * free place against the labels before them. FlushMapOverlay adds the camera's own marks, then
 * draws shadows, lines and labels in that order.
 */
#include "ui/map_overlay.h"

#include <algorithm>

#include "foundation/core/settings.h"
#include "foundation/device/device.h"
#include "foundation/draw/batch.h"
#include "ui/paint.h"

namespace maravel {
namespace {

constexpr int kBatchCapacity = 1024;
constexpr Color kGroundColor = 0x80FFFFFF;
constexpr Color kLeaderColor = 0xFFFF0000;
constexpr Color kCameraColor = 0xFF80C0FF;
// The same colour with no alpha, so a line that ends in it fades out without changing hue.
constexpr Color kCameraFade = WithAlpha(kCameraColor, 0);
constexpr float kFocusMarkPixels = 10;
constexpr float kSightMetres = 100;
constexpr float kLabelReach = 1e6f;  // Pixels. No screen shows what lies beyond.

struct Label {
  // A copy, because the caller's view need not last until the flush.
  std::string text;
  Rect area;
  Color color;
};

struct Overlay {
  bool active = false;
  MapView view;
  Vector3 center;
  Vector2 heading;  // Of the camera, as it would lie on a map with north up.
  // In pixels, where `center` lands on the screen, with the user's pan included.
  Vector2 screenCenter;
  CLineBatch2D lines{kBatchCapacity}, shadows{kBatchCapacity};
  std::vector<Label> labels;
};

Overlay& Map() {
  static Overlay overlay;
  return overlay;
}

Vector2 ToVector(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// The first label in the way decides whether this one steps down or up, and it keeps on that way to the
// nearest free place. Only the labels across the same columns can be in the way: their tops, in the order of
// that walk, clear the way in one pass.
int FreeLabelTop(Rect area) {
  // With a text height of 16, home at 100 and labels at 95 and 110: the first is above home, so
  // the walk goes down, to 111 and then to 126. If the blocking label lies exactly at home, the
  // walk goes up.
  const int home = area.y;
  std::vector<int> tops;
  const Label* first = nullptr;
  for (const Label& label : Map().labels) {
    if (label.area.x >= area.Right() || area.x >= label.area.Right()) continue;
    tops.push_back(label.area.y);
    if (!first && label.area.Overlaps(area)) first = &label;
  }
  if (!first) return home;

  int top = home;
  if (first->area.y < home) {
    std::ranges::sort(tops);
    for (const int other : tops) {
      // Sorted tops make this enough: if this label starts below the place, so do the rest.
      if (other >= top + kTextHeight) break;
      if (other + kTextHeight > top) top = other + kTextHeight;
    }
  } else {
    std::ranges::sort(tops, std::greater{});
    for (const int other : tops) {
      if (other + kTextHeight <= top) break;
      if (other < top + kTextHeight) top = other - kTextHeight;
    }
  }
  return top;
}

void AddGroundOutline(Vector2 size) {
  const float x = size.x / 2, z = size.y / 2;
  const Vector3 corners[] = {{x, 0, z}, {x, 0, -z}, {-x, 0, -z}, {-x, 0, z}};
  for (int i = 0; i < 4; ++i) AddMapLine(corners[i], kGroundColor, corners[(i + 1) % 4], kGroundColor);
}

void AddFocusMark(Vector3 focus) {
  const Vector2 center = WorldToMap(focus);
  // The arms are added in screen pixels, so the mark keeps its size at any map scale.
  for (const Vector2 arm : {Vector2{1, 0}, {0, -1}, {-1, 0}, {0, 1}}) {
    AddMapLineRaw(center, kCameraColor, center + arm * kFocusMarkPixels, kCameraFade, true);
  }
}

void AddFieldOfView(float angle) {
  // The view matrix holds the camera's axes in its columns, and row 3 of its inverse is the
  // camera's position. Cosine and sine of half the angle make each edge a unit vector: at 90
  // degrees both are about 0.71, and the edges lie 45 degrees to either side. The length is
  // measured in space, so a tilted camera gives shorter lines on the map.
  const Vector3 eye = Inverse(ViewMatrix).Row(3);
  const Vector3 ahead = Normalize(ViewMatrix.Column(2)) * std::cos(angle / 2);
  const Vector3 aside = Normalize(ViewMatrix.Column(0)) * std::sin(angle / 2);
  for (const Vector3 edge : {ahead + aside, ahead - aside}) {
    AddMapLine(eye, kCameraColor, eye + edge * kSightMetres, kCameraFade);
  }
}

// Looking straight down, the top of the picture is the way ahead.
Vector2 CameraHeading() {
  // Z is negated because screen y grows downwards while north, towards greater z, is up.
  const auto onMap = [](Vector3 direction) { return Normalize(Vector2{direction.x, -direction.z}); };
  const Vector2 heading = onMap(ViewMatrix.Column(2));
  return heading != Vector2{} ? heading : onMap(ViewMatrix.Column(1));
}

}  // namespace

void BeginMapOverlay(const MapView& view) {
  Overlay& map = Map();
  map.active = CurrentSettings.showMap && !view.hidden;
  if (!map.active) return;
  map.view = view;
  map.lines.Clear();
  map.shadows.Clear();
  map.labels.clear();
  map.center = MapOverlayState.rotate ? view.focus : Vector3{};
  map.heading = MapOverlayState.rotate ? CameraHeading() : Vector2{0, -1};
  map.screenCenter = ToVector(ScreenSize()) / 2 + ToVector(MapOverlayState.pan);
  AddGroundOutline(view.groundSize);
}

bool IsMapOverlayActive() { return Map().active; }

// Height is ignored. With north up, the centre at the origin and a scale of 0.5, the point x 10, z
// 20 gives the offset (5, -10), and lands 5 pixels right of the screen centre and 10 above it.
Vector2 WorldToMap(Vector3 point) {
  const Overlay& map = Map();
  const Vector2 offset = Vector2{point.x - map.center.x, map.center.z - point.z} * MapOverlayState.scale;
  const Vector2 right{-map.heading.y, map.heading.x};
  return map.screenCenter + Vector2{Dot(offset, right), -Dot(offset, map.heading)};
}

void AddMapLineRaw(Vector2 from, Color fromColor, Vector2 to, Color toColor, bool shadow) {
  Overlay& map = Map();
  if (!map.active) return;
  map.lines.Add(from, to, fromColor, toColor);
  if (shadow) map.shadows.Add(from + Vector2{1, 1}, to + Vector2{1, 1}, fromColor & kBlack, toColor & kBlack);
}

void AddMapLine(Vector3 from, Color fromColor, Vector3 to, Color toColor, bool shadow, bool thick) {
  if (!Map().active) return;
  const Vector2 start = WorldToMap(from), end = WorldToMap(to);
  if (!thick) return AddMapLineRaw(start, fromColor, end, toColor, shadow);
  const Vector2 along = Normalize(end - start);
  // Three lines half a pixel apart, across the direction of the line, make the thick one.
  for (const float side : {0.5f, 0.0f, -0.5f}) {
    const Vector2 shift = Vector2{-along.y, along.x} * side;
    AddMapLineRaw(start + shift, fromColor, end + shift, toColor, shadow);
  }
}

void AddMapLabel(Vector3 point, std::string_view text, Color color) {
  if (!Map().active) return;
  const Vector2 exact = WorldToMap(point);
  // Written as a negation so that NaN is turned away too. What passes is small enough to round to
  // int.
  if (!(Length(exact) < kLabelReach)) return;
  const Point home{RoundToInt(exact.x), RoundToInt(exact.y)};
  Rect area{home.x, home.y, TextWidth(text, kBlack), kTextHeight};
  // Must come before the label joins the list, or it would find itself in the way.
  area.y = FreeLabelTop(area);
  Map().labels.push_back({std::string(text), area, color});

  // The leader runs from the point to the label's nearer edge: from 100 to 126 for a label moved
  // down to 126. One moved up by exactly its own height still touches the point and gets no
  // leader.
  const int nearestY = std::clamp(home.y, area.y, area.Bottom());
  if (nearestY != home.y) {
    AddMapLineRaw(ToVector(home), kLeaderColor, ToVector({home.x, nearestY}), kLeaderColor, false);
  }
}

void FlushMapOverlay() {
  const Overlay& map = Map();
  if (!map.active) return;
  Device->Change({.lighting = false});
  // Both add to the batches drawn below, so they must come first.
  AddFocusMark(map.view.focus);
  AddFieldOfView(map.view.fieldOfView);
  map.shadows.Draw();
  map.lines.Draw();
  for (const auto& [text, area, color] : map.labels) {
    PaintText(text, {area.x, area.y}, color, {.shadow = kBlack});
  }
  Device->SetTexture(nullptr);
}

}  // namespace maravel
