/*
 * Builds both colour tables at compile time and picks an instance's entry from the opaque one.
 */
#include "plugin/objects/highlight.h"

#include "plugin/model_instance.h"

namespace maravel {
namespace {

// Only the alpha and the glow differ from black, so a mark keeps its flat colour in any light.
constexpr HighlightTable MakeTable(float alpha) {
  const auto glowing = [alpha](float red, float green, float blue) {
    constexpr ColorF kUnlit{0, 0, 0, 1};
    return Material{{0, 0, 0, alpha}, kUnlit, kUnlit, {red, green, blue, 1}, 1};
  };
  return {glowing(1, 1, 1), glowing(1, 0, 0), glowing(0, 1, 0), glowing(1, 1, 0), glowing(1, 0.5f, 0)};
}

}  // namespace

constinit const HighlightTable HighlightMaterialTable = MakeTable(1);
constinit const HighlightTable TranslucentHighlightMaterialTable = MakeTable(0.75f);

const Material* HighlightOf(const ModelInstance& instance) {
  // Flags of 0 mean no mark, so white is never returned here. Flags of 2 give green, and 5 or more
  // give null.
  const bool marked = instance.flags != 0 && instance.flags < HighlightMaterialTable.size();
  return marked && instance.IsEditableNow() ? &HighlightMaterialTable[instance.flags] : nullptr;
}

}  // namespace maravel
