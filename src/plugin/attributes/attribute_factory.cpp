/*
 * Tries the parsers one after another at the same cursor and returns the first attribute that one
 * of them makes. This relies on a parser that gives null having left the cursor where it was.
 */
#include "plugin/attributes/attribute_factory.h"

#include "plugin/attributes/appearance.h"
#include "plugin/movers/ambient_movers.h"
#include "plugin/movers/reversible_movers.h"

namespace maravel {

std::unique_ptr<CModelAttribute> ParseAttribute(ModelReader& in) {
  for (const auto parse : {ParseChangeModel, ParseStaticRotation, ParseStaticMove, ParseDynamicRotation,
                           ParseTrackWind, ParseWindmill, ParseAnalogClock, ParseShadowOption, ParseEnvMap,
                           ParseAlphaZeroTest, ParseChangeTexture, ParseTransformTexture, ParseSetAnimation,
                           ParseChangeAlpha, ParseChangeMaterial}) {
    if (auto attribute = parse(in)) return attribute;
  }
  return nullptr;
}

}  // namespace maravel
