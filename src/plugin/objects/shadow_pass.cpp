#include "plugin/objects/shadow_pass.h"

#include <algorithm>

#include "foundation/core/settings.h"
#include "foundation/device/device.h"
#include "plugin/world.h"

namespace maravel {
namespace {

Color PassColor = 0;

}  // namespace

void BeginShadowPass(Color shadowColor) {
  PassColor = shadowColor;
  ShadowPassActive = CurrentSettings.shadow && shadowColor != 0 && !NightFlag && HasStencil;
  if (ShadowPassActive) SceneShadowVolume.Reset();
}

// The flag stays set: the parts that take no shadow are drawn after this, and ask for it.
void EndShadowPass() {
  if (!ShadowPassActive) return;
  Device->SetTexture(nullptr);
  SceneShadowVolume.RenderStencil();
  const float strength = std::clamp(DaylightFactor, 0.0f, 1.0f);
  DrawShadowOverlay(WithAlpha(PassColor, RoundToInt(AlphaOf(PassColor) * strength)));
}

}  // namespace maravel
