// Doors, pantographs and fans: movers that run forward while their case is active, and back, or down to a
// stop, while it is not.
#pragma once

#include <memory>

#include "plugin/model_attribute.h"

namespace maravel {

class ModelReader;

// Each gives null when its block does not stand at the cursor.
std::unique_ptr<CModelAttribute> ParseStaticRotation(ModelReader& in);
std::unique_ptr<CModelAttribute> ParseStaticMove(ModelReader& in);
std::unique_ptr<CModelAttribute> ParseDynamicRotation(ModelReader& in);

}  // namespace maravel
