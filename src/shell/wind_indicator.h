// The compass that floats in front of the camera, and the marks on it that drift with the wind.
#pragma once

namespace maravel {

// Below the middle of the picture, or, where its foot is taken, as by a cab's desk, high on the left: the
// right has the mode's windows.
enum class CompassPlace { Low, HighLeft };

// The caller has turned lighting on and the depth test off.
void DrawWindIndicator(CompassPlace place = CompassPlace::Low);

}  // namespace maravel
