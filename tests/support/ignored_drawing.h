// Keeps draw calls from the graphics driver, whose software rasteriser costs more than all the rest of a
// frame. Our own drawing code still runs, and so do the driver's changes of state and its uploads.
#pragma once

namespace maravel {

void IgnoreDrawing(bool ignore = true);

}  // namespace maravel
