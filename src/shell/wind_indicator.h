// The compass that floats in front of the camera, and the marks on it that drift with the wind.
#pragma once

namespace maravel {

// The caller has turned lighting on and the depth test off.
void DrawWindIndicator();

}  // namespace maravel
