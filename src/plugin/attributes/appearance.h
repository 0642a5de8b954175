// The attributes that change how an object looks: its model, its textures and materials, and its part in
// shadows. They keep no state, and ignore a material index that the mesh at hand does not have.
#pragma once

#include <memory>

#include "plugin/model_attribute.h"

namespace maravel {

class ModelReader;

// Each gives null when its statement does not stand at the cursor.

std::unique_ptr<CModelAttribute> ParseChangeModel(ModelReader& in);
// NoCastShadow, NoReceiveShadow, NoShadow and Transparent.
std::unique_ptr<CModelAttribute> ParseShadowOption(ModelReader& in);
std::unique_ptr<CModelAttribute> ParseEnvMap(ModelReader& in);
std::unique_ptr<CModelAttribute> ParseAlphaZeroTest(ModelReader& in);
std::unique_ptr<CModelAttribute> ParseChangeTexture(ModelReader& in);
// Any statement of a TextureTransform.
std::unique_ptr<CModelAttribute> ParseTransformTexture(ModelReader& in);
std::unique_ptr<CModelAttribute> ParseSetAnimation(ModelReader& in);
std::unique_ptr<CModelAttribute> ParseChangeAlpha(ModelReader& in);
std::unique_ptr<CModelAttribute> ParseChangeMaterial(ModelReader& in);

}  // namespace maravel
