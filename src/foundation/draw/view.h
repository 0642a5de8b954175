// Setting the view matrix, and going between the world and the screen.
// The screen matrices are those of the last BeginFrame.
#pragma once

#include "platform/math/matrix.h"

namespace maravel {

Vector3 GetViewForward();
Vector3 GetViewEye();

void LookAt(Vector3 eye, Vector3 at, Vector3 up);
void LookAtPoint(Vector3 target);
// Moves the eye in world coordinates and keeps its axes.
void SetViewFromAxes(Vector3 offset);

// About and along the camera's own axes, or about the world's vertical.
void ViewRotateX(float angle);
void ViewRotateY(float angle);
void ViewRotateWorldUp(float angle);
void ViewTranslate(Vector3 by);

void SetViewport(int x, int y, int width, int height, float minZ = 0, float maxZ = 1);

struct ScreenPosition {
  float x = 0, y = 0;
  bool behind = false;  // Then x and y are mirrored, so that a marker at the edge points the right way.
};

ScreenPosition WorldToScreen(Vector3 point);
Vector3 ScreenToWorld(Vector3 point);

}  // namespace maravel
