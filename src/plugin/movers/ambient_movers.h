// Vanes, windmills and clock hands: movers that follow the world around them, and act only while their case
// is active.
#pragma once

#include <memory>

#include "plugin/model_attribute.h"

namespace maravel {

class ModelReader;

// Each gives null when its statement does not stand at the cursor.
std::unique_ptr<CModelAttribute> ParseTrackWind(ModelReader& in);
std::unique_ptr<CModelAttribute> ParseWindmill(ModelReader& in);
std::unique_ptr<CModelAttribute> ParseAnalogClock(ModelReader& in);

}  // namespace maravel
