// The current track plugins on 200 m of straight line, with as many tracks as the railway options ask for.
// The browsers of all six types draw these three in order, after setting up camera, light and shadow pass.
#pragma once

#include "platform/math/vector.h"

namespace maravel {

// Where the browsers first look. With the usual spans a pole and a pier stand near it; from the middle of
// the track no pole would be in sight. A pole with no wire to hang from stands here.
inline constexpr Vector3 kTrackPreviewFocus{0, 2, -26};

void DrawTrackPreview();
void DrawPierPreview();
void DrawLinePolePreview();

}  // namespace maravel
