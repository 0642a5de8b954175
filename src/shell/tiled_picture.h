// A smooth picture of the scene: drawn tile by tile at several times the screen's size, and scaled down.
#pragma once

#include <optional>

#include "foundation/draw/dib.h"

namespace maravel {

class CSceneMode;

// It has the screen's size and none of the interface. Nothing when the device has no room for a tile.
std::optional<CDib> CaptureHighQuality(CSceneMode& mode, int scale);

}  // namespace maravel
