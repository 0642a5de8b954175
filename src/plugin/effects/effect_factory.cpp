/*
 * Offers the cursor to one parser after another and returns the first effect that results; null
 * from one merely lets the next try.
 */
#include "plugin/effects/effect_factory.h"

#include "plugin/effects/headlight.h"
#include "plugin/effects/particle_emitter.h"
#include "plugin/effects/rail_links.h"
#include "plugin/effects/sound_effect.h"

namespace maravel {

std::unique_ptr<CEffectCmd> ParseEffect(ModelReader& in) {
  for (const auto parse : {CHeadlight::Parse, CParticleEmitter::Parse, CSoundEffect::Parse, ParseRailLink}) {
    if (auto effect = parse(in)) return effect;
  }
  return nullptr;
}

}  // namespace maravel
