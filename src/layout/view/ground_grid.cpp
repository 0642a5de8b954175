#include "layout/view/ground_grid.h"

#include <algorithm>

#include "foundation/core/format.h"
#include "foundation/device/device.h"
#include "foundation/draw/immediate.h"
#include "foundation/draw/text_cache.h"
#include "foundation/draw/view.h"
#include "layout/view/camera.h"
#include "layout/view/helpers_3d.h"
#include "plugin/world.h"

namespace maravel {
namespace {

// In steps of the grid.
constexpr int kLastLine = 15;
constexpr int kLinesPerMajor = 5;
constexpr float kRim = kLastLine + 1;
constexpr float kAxisReach = 2 * kRim;

constexpr Color kMajorColor = 0x000000FF, kMinorColor = 0x00C0C0FF;

// Every line is two halves that fade toward the rim.
constexpr auto kGridLines = [] {
  std::array<WorldVertex, (2 * kLastLine + 1) * 8> vertices;
  auto next = vertices.begin();
  for (int line = -kLastLine; line <= kLastLine; ++line) {
    const Color outer = line % kLinesPerMajor == 0 ? kMajorColor : kMinorColor;
    const Color inner = WithAlpha(outer, (kLastLine - std::max(line, -line)) * 255 / kLastLine);
    const auto across = static_cast<float>(line);
    for (const float rim : {-kRim, kRim}) {
      *next++ = {{across, 0, rim}, outer};
      *next++ = {{across, 0, 0}, inner};
      *next++ = {{rim, 0, across}, outer};
      *next++ = {{0, 0, across}, inner};
    }
  }
  return vertices;
}();

struct Grid {
  float distance;  // How far away the focus looks.
  float step;      // Metres.
  Vector3 origin;
};

float StepAt(float distance) {
  static constexpr std::pair<float, float> kStepsBeyond[] = {
      {4000, 100}, {2000, 50}, {800, 20}, {400, 10}, {200, 5}, {80, 2}, {40, 1}, {20, 0.5f}, {8, 0.2f}};
  for (const auto& [beyond, step] : kStepsBeyond) {
    if (distance > beyond) return step;
  }
  return 0.1f;
}

Grid GridAround(Vector3 point) {
  const float distance = CurrentCamera->dist * CameraZoomRatio;
  const float step = StepAt(distance), major = step * kLinesPerMajor;
  return {
      distance, step, {std::round(point.x / major) * major, point.y, std::round(point.z / major) * major}};
}

// The values along one rim, and the axis's letter. They lie flat, turned so that the camera can read them.
// `axis` runs along the rim, and `across` from the rim into the grid.
void DrawRuler(const Grid& grid, Vector3 axis, Vector3 across, Vector3 reading, std::string_view letter) {
  constexpr float kTextSize = 0.003f;  // Of a pixel, for each metre of distance.
  constexpr float kLetterGap = 6;      // Pixels.
  const float distanceInSteps = grid.distance / grid.step;
  const float size = distanceInSteps * kTextSize;
  const Vector3 up = Cross(reading, kAxisY) * (GetViewForward().y < 0 ? 1.0f : -1.0f);
  const Vector3 rim = across * -kRim;

  // From far away the texts would run into each other.
  const int last = grid.distance < 20000 ? 2 : 0;
  const int stride = distanceInSteps >= 100 && distanceInSteps < 200 ? 2 : 1;
  for (int major = -last; major <= last; major += stride) {
    const auto steps = static_cast<float>(major * kLinesPerMajor);
    const float value = Dot(grid.origin, axis) + steps * grid.step;
    const CTextCacheEntry& text = TextCache().Get(Format(grid.step < 1 ? "%.1f" : "%.0f", value), kBlack);
    const Color color = WithAlpha(kWhite, (3 - std::abs(major)) * 255 / 3);
    if (Dot(reading, across) > 0) {
      text.DrawBillboardAxis(rim + axis * steps, reading, up, color, size);
    } else {
      text.DrawBillboard(rim + axis * steps, reading, up, color, size);
    }
  }
  DrawText3D(TextCache(), axis * (kRim + kLetterGap * size), reading, up, kWhite, kBlack, letter, size);
}

}  // namespace

void DrawCursorOverlay(Vector3 point) {
  if (!CurrentCamera) return;
  const Grid grid = GridAround(point);
  BeginOverlayLines(Matrix4::Scaling({grid.step, grid.step, grid.step}) * Matrix4::Translation(grid.origin));
  Device->Draw(Primitive::Lines, kGridLines);

  const Vector3 local = (point - grid.origin) / grid.step;
  for (const float reach : {kAxisReach, -kAxisReach}) {
    DrawLine3D(local, {local.x, 0, reach}, kCursorColor, WithAlpha(kCursorColor, 0));
    DrawLine3D(local, {reach, 0, local.z}, kCursorColor, WithAlpha(kCursorColor, 0));
  }

  const Vector3 forward = GetViewForward();
  DrawRuler(grid, kAxisX, kAxisZ, forward.x < 0 ? kAxisZ : -kAxisZ, "X");
  DrawRuler(grid, kAxisZ, kAxisX, forward.z < 0 ? -kAxisX : kAxisX, "Z");
}

}  // namespace maravel
