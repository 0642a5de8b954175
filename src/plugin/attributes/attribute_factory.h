// Tells the attribute statements of a model object apart.
#pragma once

#include <memory>

#include "plugin/model_attribute.h"

namespace maravel {

class ModelReader;

// Null, with nothing consumed, when no attribute stands at the cursor. ApplySwitch and If are left to the
// list that calls this.
std::unique_ptr<CModelAttribute> ParseAttribute(ModelReader& in);

}  // namespace maravel
