/*
 * Everything here reads or replaces the global ViewMatrix. A factor on its left acts in world
 * coordinates before the view, one on its right acts in the camera's own.
 */
#include "foundation/draw/view.h"

#include "foundation/device/device.h"

namespace maravel {

Vector3 GetViewForward() { return ViewMatrix.Column(2); }

Vector3 GetViewEye() {
  // Row 3 is the negated eye measured along the camera's axes; this undoes it without a full
  // inverse, as long as the axes are perpendicular and of unit length.
  return -TransformByAxes(ViewMatrix.Row(3), ViewMatrix.Column(0), ViewMatrix.Column(1),
                          ViewMatrix.Column(2));
}

void LookAt(Vector3 eye, Vector3 at, Vector3 up) { ViewMatrix = Matrix4::LookAt(eye, at, up); }
void LookAtPoint(Vector3 target) { LookAt(GetViewEye(), target, kAxisY); }
void SetViewFromAxes(Vector3 offset) { ViewMatrix = Matrix4::Translation(-offset) * ViewMatrix; }

void ViewRotateX(float angle) { ViewMatrix = ViewMatrix * Matrix4::Rotation(kAxisX, -angle); }
void ViewRotateY(float angle) { ViewMatrix = ViewMatrix * Matrix4::Rotation(kAxisY, -angle); }
// Row 1 is the world's y axis as the camera sees it.
void ViewRotateWorldUp(float angle) { ViewMatrix = ViewMatrix * Matrix4::Rotation(ViewMatrix.Row(1), angle); }
void ViewTranslate(Vector3 by) { ViewMatrix = ViewMatrix * Matrix4::Translation(-by); }

void SetViewport(int x, int y, int width, int height, float minZ, float maxZ) {
  Device->SetViewport({x, y, width, height}, minZ, maxZ);
}

ScreenPosition WorldToScreen(Vector3 point) {
  const Vector3 at = ProjectPoint(point, WorldToScreenMatrix);
  if (Dot(GetViewForward(), point - GetViewEye()) >= 0) return {at.x, at.y};
  // Behind the eye, the perspective divide flips a point through the screen's centre. With a width
  // of 800, an x of 500 goes back to 300.
  return {static_cast<float>(ScreenWidth) - at.x, static_cast<float>(ScreenHeight) - at.y, true};
}

Vector3 ScreenToWorld(Vector3 point) { return ProjectPoint(point, ScreenToWorldMatrix); }

}  // namespace maravel
