// The flat colours in which the editors mark what is picked or selected.
#pragma once

#include <array>

#include "platform/graphics/render_state.h"

namespace maravel {

class ModelInstance;

// By kind: white, red, green, yellow, orange. A selection's flags are its kind.
using HighlightTable = std::array<Material, 5>;
inline constexpr unsigned kPickedHighlight = 4;

extern const HighlightTable HighlightMaterialTable;
extern const HighlightTable TranslucentHighlightMaterialTable;

// The OverrideMaterial for an instance: null unless it is marked and may be edited now.
const Material* HighlightOf(const ModelInstance& instance);

}  // namespace maravel
