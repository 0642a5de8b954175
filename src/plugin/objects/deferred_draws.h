// The parts of models that are drawn after the rest of a scene: first those that take no shadow, then the
// transparent ones. Each is queued with all that is needed to draw it as its instance looked then.
#pragma once

#include "plugin/model_attribute.h"

namespace maravel {

// Before a scene's models are drawn.
void ClearDeferredDraws();

// `frame` is copied. The bound instance must live until the queue has been drawn or cleared.
void QueueDeferredDraw(DrawPhase phase, const CModelObject& object, const CFrame& frame);

// After the scene's shadows. Empties the queues.
void DrawDeferredDraws();

}  // namespace maravel
