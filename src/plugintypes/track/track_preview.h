// The current track plugins on 200 m of straight line, with as many tracks as the railway options ask for.
// The browsers of all six types draw these three in order, after setting up camera, light and shadow pass.
#pragma once

namespace maravel {

void DrawTrackPreview();
void DrawPierPreview();
void DrawLinePolePreview();

}  // namespace maravel
