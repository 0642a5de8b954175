// The grid that the build modes lay around the point they are at, with its coordinates written along two
// rims. Its step follows the camera's distance.
#pragma once

#include "platform/math/vector.h"

namespace maravel {

// Through the current camera, with BeginOverlayLines.
void DrawCursorOverlay(Vector3 point);

}  // namespace maravel
