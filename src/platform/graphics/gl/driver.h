// What the OpenGL driver can do, and what it needs of the process. Both need a current context.
#pragma once

#include "platform/graphics/graphics_device.h"

namespace maravel {

void PrepareDriver();
DeviceCapabilities QueryCapabilities();

}  // namespace maravel
