// Any text is refused, or loads into a layout that runs, is saved, and loads again.
// Stock seeds: *.mv2

#include "fuzz/fuzz.h"
#include "support/files.h"
#include "support/layout_builder.h"

namespace maravel {

MARAVEL_FUZZ(bytes) {
  constexpr int kSteps = 20;
  static LayoutBuilder& builder = *[] {
    LoadStockLanguage();
    return std::make_unique<LayoutBuilder>().release();  // It must not be destroyed after what it uses.
  }();

  if (builder.Reload(std::string(bytes))) return;
  builder.Layout().Step(kSteps);
  Require(builder.LinkFault().empty());
  Require(!builder.Reload());

  // Nothing may be left pointing at what goes.
  builder.Layout().RemoveScene(*builder.Layout().Scenes().front());
  builder.Layout().Step(1);
  Require(builder.LinkFault().empty());
}

}  // namespace maravel
