/*
 * Draws fading crosses in the world and shadowed lines and boxes on the screen, and holds some
 * geometry for them and for other code. Crosses go through DrawFadingCross, at once or into a
 * batch. Lines and boxes pass through WorldToScreen and ToPixel, so the view must be set before
 * they are drawn.
 */
#include "layout/view/helpers_3d.h"

#include <algorithm>

#include "foundation/device/device.h"
#include "foundation/draw/immediate.h"
#include "foundation/draw/text_cache.h"
#include "foundation/draw/view.h"
#include "plugin/world.h"

namespace maravel {
namespace {

// Corresponds to an angle of about 0.06 degrees.
constexpr float kParallelLimit = 1e-6f;  // The square of the sine between two lines.
constexpr float kMarkerReach = 4;

// Far beyond any screen, and far from overflowing when a shadow's offset is added.
constexpr int kPixelLimit = 1 << 24;

Point ToPixel(ScreenPosition position) {
  const auto round = [](float value) { return std::clamp(RoundToInt(value), -kPixelLimit, kPixelLimit); };
  return {round(position.x), round(position.y)};
}

// A point of the segment that lies just in front of the eye.
Vector3 PullInFront(Vector3 behind, Vector3 ahead) {
  const float behindDepth = Dot(GetViewForward(), behind - GetViewEye());
  const float aheadDepth = Dot(GetViewForward(), ahead - GetViewEye());
  const float margin = kDefaultNearPlane / CameraZoomRatio;
  // The weights add up to the divisor. With depths of -3 and 6 and a margin of 1 they are 6 and 4
  // of 10, which gives a depth of 0.6: past the eye, within the margin. `ahead` must lie in front,
  // or the divisor could reach 0.
  return (behind * aheadDepth + ahead * (margin - behindDepth)) / (aheadDepth - behindDepth + margin);
}

void DrawFadingCross(Vector3 position, Vector3 first, Vector3 second, Color color, CLineBatch* batch) {
  for (const Vector3 arm : {first, -first, second, -second}) {
    if (batch) {
      batch->Add(position, position + arm, color, WithAlpha(color, 0));
    } else {
      DrawLine3D(position, position + arm, color, WithAlpha(color, 0));
    }
  }
}

}  // namespace

void NormalizeAxes(Matrix4& matrix) {
  // Takes the scale out of the three axes and leaves the last row, the position, as it is.
  for (int row = 0; row < 3; ++row) matrix.SetRow(row, Normalize(matrix.Row(row)));
}

bool ClosestPointsOfLines(Vector3& onA, Vector3& onB, Vector3 pointA, Vector3 directionA, Vector3 pointB,
                          Vector3 directionB) {
  const float cosine = Dot(directionA, directionB);
  const float sineSquared = 1 - cosine * cosine;
  // The square is the divisor below, so nearly parallel lines must leave before it.
  if (sineSquared < kParallelLimit) return true;
  const Vector3 gap = pointB - pointA;
  // For A along x through the origin and B along z through (3, 2, 5), this gives (3, 0, 0), and
  // the next line (3, 2, 0).
  onA = pointA + directionA * (Dot(gap - Dot(gap, directionB) * directionB, directionA) / sineSquared);
  onB = pointB + directionB * (Dot(Dot(gap, directionA) * directionA - gap, directionB) / sineSquared);
  return false;
}

void BeginOverlayLines(const Matrix4& world) {
  Device->SetWorld(world);
  Device->SetTexture(nullptr);
  Device->Change({.lighting = false, .blend = Blend::Alpha, .depthTest = false, .depthWrite = false});
  SetDefaultMaterial();
}

void DrawMarker(Vector3 position, Vector3 direction, Color color, CLineBatch* batch) {
  // Both arms have a dot product of 0 with the direction. For one straight up they run along x and
  // z.
  DrawFadingCross(position, Normalize(Vector3{direction.y, -direction.x, 0}) * kMarkerReach,
                  Normalize(Vector3{0, -direction.z, direction.y}) * kMarkerReach, color, batch);
}

void DrawMarkerOverlay(Vector3 position) {
  BeginOverlayLines();
  DrawFadingCross(position, kAxisZ * kMarkerReach, kAxisX * kMarkerReach, kCursorColor, nullptr);
}

void DrawProjectedSegment(Vector3 from, Vector3 to, Color fromColor, Color toColor) {
  ScreenPosition start = WorldToScreen(from), end = WorldToScreen(to);
  // This must come before the two lines below: PullInFront needs one end in front of the eye.
  if (start.behind && end.behind) return;
  if (start.behind) start = WorldToScreen(PullInFront(from, to));
  if (end.behind) end = WorldToScreen(PullInFront(to, from));

  const Point a = ToPixel(start), b = ToPixel(end);
  // Never quite 0, which would stand for the first colour.
  const int endAlpha = std::max(1, AlphaOf(toColor ? toColor : fromColor));
  // The shadow takes its alphas from the line's ends, so it fades along with it.
  DrawLine2D(a.x + 1, a.y + 1, b.x + 1, b.y + 1, WithAlpha(kBlack, AlphaOf(fromColor)),
             WithAlpha(kBlack, endAlpha));
  DrawLine2D(a.x, a.y, b.x, b.y, fromColor, toColor);
}

void DrawScreenBox(Vector3 position, Color color, int halfSize) {
  const ScreenPosition center = WorldToScreen(position);
  if (center.behind) return;
  const Point from = ToPixel(center) - Point{halfSize, halfSize};
  const Point to = ToPixel(center) + Point{halfSize, halfSize};
  DrawRect2D(from.x + 1, from.y + 1, to.x + 1, to.y + 1, kBlack);
  DrawRect2D(from.x, from.y, to.x, to.y, color);
}

void DrawText3D(CTextCache& cache, Vector3 position, Vector3 along, Vector3 up, Color color,
                Color shadowColor, std::string_view text, float size) {
  // The entry is looked up by text and shadow colour alone. The text's own colour comes in at
  // drawing, so a fade asks for the same entry.
  cache.Get(text, shadowColor).DrawBillboardUp(position, along, up, color, size);
}

}  // namespace maravel
