// Turns a station plugin's platforms into track: laid for a station that is built, or only sketched for the
// preview of one.
#pragma once

#include "plugintypes/model/platform_builder.h"

namespace maravel {

class CStation;
class CStationPlugin;

// Gives a new station its platforms.
void LayPlatforms(CStation& station, const CStationPlugin& plugin);

// The PlatformGuide for DrawStationPreview.
void DrawPlatformGuide(const PlatformRoute& route);

}  // namespace maravel
