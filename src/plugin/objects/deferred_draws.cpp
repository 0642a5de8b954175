/*
 * Keeps two queues of object draws that have to wait for the rest of a scene. Queueing stores the
 * bound plugin and instance, a copy of the frame and the object's system switches; drawing binds
 * these again for each entry, since other instances have been bound in between. Objects and
 * instances are held by address and must outlive the queue.
 */
#include "plugin/objects/deferred_draws.h"

#include <algorithm>

#include "foundation/core/scoped_value.h"
#include "foundation/device/device.h"
#include "plugin/model_plugin.h"
#include "plugin/objects/highlight.h"
#include "plugin/objects/model_object.h"
#include "plugin/switches/system_switches.h"

namespace maravel {
namespace {

struct CDeferredDraw {
  const CModelObject* object;
  CFrame frame;
  CModelPlugin* plugin;
  ModelInstance* instance;
  std::array<int, kObjectSwitchCount> systemSwitches{};

  void Draw(DrawPhase phase) const {
    const ScopedValue highlight(OverrideMaterial, instance ? HighlightOf(*instance) : nullptr);
    if (instance) {
      plugin->BindSwitches(*instance);
      plugin->BindAnimationStates(instance);
    }
    // Only the first kObjectSwitchCount values go back. Any system switches beyond them keep what
    // they hold when the queue is drawn.
    std::ranges::copy(systemSwitches, SystemSwitches.values.begin());
    object->DrawPass(frame, phase);
  }
};

std::vector<CDeferredDraw> AfterShadowQueue;
std::vector<CDeferredDraw> TransparentQueue;

}  // namespace

void ClearDeferredDraws() {
  AfterShadowQueue.clear();
  TransparentQueue.clear();
}

void QueueDeferredDraw(DrawPhase phase, const CModelObject& object, const CFrame& frame) {
  CDeferredDraw draw{&object, frame, Bound.plugin, Bound.instance};
  std::copy_n(SystemSwitches.values.begin(), kObjectSwitchCount, draw.systemSwitches.begin());
  (phase == DrawPhase::Transparent ? TransparentQueue : AfterShadowQueue).push_back(draw);
}

void DrawDeferredDraws() {
  Device->Change({.blend = Blend::Alpha});  // And so it stays: the shadows have left blending off.
  // Transparent parts come last because they blend with what is already on the screen. Within a
  // queue the draws keep the order in which they were queued.
  for (const CDeferredDraw& draw : AfterShadowQueue) draw.Draw(DrawPhase::AfterShadows);
  for (const CDeferredDraw& draw : TransparentQueue) draw.Draw(DrawPhase::Transparent);
  ClearDeferredDraws();
}

}  // namespace maravel
