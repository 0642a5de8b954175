// Tells the statements of an effect program apart.
#pragma once

#include <memory>

#include "plugin/effect_cmd.h"

namespace maravel {

class ModelReader;

// Null, with nothing consumed, when no effect stands at the cursor. ApplySwitch and If are left to the list
// that calls this.
std::unique_ptr<CEffectCmd> ParseEffect(ModelReader& in);

}  // namespace maravel
