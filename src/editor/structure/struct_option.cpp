/*
 * Creates the one option window that the placing modes share, and reads the angle split from it.
 * It must be created before GetAngleSplit is called.
 */
#include "editor/structure/struct_option.h"

#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "shell/mode_bar.h"

namespace maravel {
namespace {

// One entry for each radio button in StructOptionPanel, in the same order.
constexpr std::array kSplits{32, 72, 256, 360};

}  // namespace

void CreateStructOptionWindow() {
  TabRingHead = nullptr;
  StructOption = std::make_unique<StructOptionPanel>();
  auto& [window, splitLabel, splits, fitGradient] = *StructOption;
  // It has no parent yet, because each mode adds it to its own root on activation.
  window.Create(16, ScreenHeight - 240, 224, 80, LanguageTexts.StructOption, nullptr, true);
  window.closeBox.onClick = ReturnToNeutral;
  splitLabel.Create(8, 20, 208, 16, LanguageTexts.AngleSplit, &window);
  for (int i = 0; i < std::ssize(splits); ++i) {
    splits[i].Create(8 + 53 * i, 36, 49, 16, std::to_string(kSplits[i]), &window,
                     i > 0 ? &splits[i - 1] : nullptr);
  }
  // The last entry, 360, is the default.
  splits.front().SetSelected(kSplits.size() - 1);
  fitGradient.Create(8, 52, 208, 16, LanguageTexts.FitGradient, &window);
}

// A negative index, meaning no choice, falls back to the first entry, 32.
int GetAngleSplit() { return kSplits[std::max(StructOption->splits.front().GetSelected(), 0)]; }

}  // namespace maravel
