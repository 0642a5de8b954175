/*
 * Builds the shared window of snapping options and answers the build modes from the state of its
 * controls. CreateCoordOptionPanel must run before the other functions, which use CoordOption
 * without a check. Nothing is stored besides the controls themselves, and Alt is looked up at each
 * call.
 */
#include "shell/coord_option.h"

#include <algorithm>

#include "foundation/data/language.h"
#include "foundation/device/input.h"
#include "foundation/device/main_window.h"

namespace maravel {
namespace {

struct SnapStep {
  std::string_view caption;
  float metres;
};
// Button i of the panel stands for entry i here, so there must be as many entries as buttons.
constexpr std::array<SnapStep, 4> kSnapSteps{{{"10", 10}, {"1", 1}, {".1", 0.1f}, {".01", 0.01f}}};
constexpr std::array<std::string_view, 3> kAxisNames{"X", "Y", "Z"};

// Four columns fill the labels' width of 208: they begin at 8, 61, 114 and 167, and the last ends
// at 167 + 49 = 216.
constexpr int ColumnX(int column) { return 8 + 53 * column; }
constexpr int kColumnWidth = 49;

void CreateSnapControls(CoordOptionPanel& panel) {
  CWindow* const window = &panel.window;
  panel.snapLabel.Create(8, 20, 208, 16, LanguageTexts.SnapOption, window);
  panel.showGrid.Create(8, 36, 208, 16, LanguageTexts.ShowGrid, window);
  panel.showGrid.checked = true;
  for (int i = 0; i < std::ssize(panel.steps); ++i) {
    // Each button is given the one before it, which makes them one group; the first then speaks
    // for all in SetSelected and GetSelected.
    panel.steps[i].Create(ColumnX(i), 52, kColumnWidth, 16, kSnapSteps[i].caption, window,
                          i > 0 ? &panel.steps[i - 1] : nullptr);
  }
  // The finest step, 0.01 metres, is the one to start with.
  panel.steps.front().SetSelected(kSnapSteps.size() - 1);
  for (int i = 0; i < std::ssize(panel.axes); ++i) {
    panel.axes[i].Create(ColumnX(i + 1), 68, kColumnWidth, 16, kAxisNames[i], window);
    panel.axes[i].checked = true;
  }
}

}  // namespace

void CreateCoordOptionPanel() {
  TabRingHead = nullptr;
  CoordOption = std::make_unique<CoordOptionPanel>();
  CoordOptionPanel& panel = *CoordOption;
  // Its shadow ends where the wind speed's line begins.
  panel.window.Create(16, ScreenHeight - 148, 224, 128, LanguageTexts.CoordOption, nullptr);
  CreateSnapControls(panel);
  panel.altitudeLabel.Create(8, 84, 208, 16, LanguageTexts.AltOption, &panel.window);
  panel.underground.Create(8, 100, 102, 16, LanguageTexts.UG, &panel.window);
  panel.elevated.Create(114, 100, 102, 16, LanguageTexts.Elev, &panel.window);
}

// A negative selection counts as the first step, 10 metres, and so cannot index outside the array.
float GetSnapStep() { return kSnapSteps[std::max(CoordOption->steps.front().GetSelected(), 0)].metres; }

Vector3 SnapToGrid(Vector3 point) {
  if (IsAltDown()) return point;
  const auto snap = [step = GetSnapStep()](float value, const CCheckBox& axis) {
    // With a step of 0.1, 12.347 becomes 123 steps and so 12.3.
    return axis.checked ? static_cast<float>(RoundToInt(value / step)) * step : value;
  };
  const auto& [x, y, z] = CoordOption->axes;
  return {snap(point.x, x), snap(point.y, y), snap(point.z, z)};
}

SnapFreedom GetAltOptionMask() {
  if (IsAltDown()) return {};
  // Each box rules out one direction: with only the underground box checked, raise is false and
  // lower is true. With both checked, both are false.
  return {.raise = !CoordOption->underground.checked, .lower = !CoordOption->elevated.checked};
}

}  // namespace maravel
