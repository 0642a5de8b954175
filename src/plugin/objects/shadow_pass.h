// The sun's stencil shadows. The pass brackets the drawing of a scene or preview, whose models and track
// call AddShadowCaster as they are drawn.
#pragma once

#include "foundation/draw/shadow_volume.h"

namespace maravel {

// With the environment's ShadowColor. There are no shadows at night, nor when that is 0 or the setting is
// off.
void BeginShadowPass(Color shadowColor);
void EndShadowPass();

}  // namespace maravel
