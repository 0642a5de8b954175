// ConnectRail, BranchRail and DisconnectRail, by which a station such as a turntable changes its own track.
// They name ends of platforms; the placed station knows the rail ways there.
#pragma once

#include <memory>

#include "plugin/effect_cmd.h"

namespace maravel {

class ModelReader;

// Null when none of the three stands at the cursor, and in any plugin but a station.
std::unique_ptr<CEffectCmd> ParseRailLink(ModelReader& in);

}  // namespace maravel
