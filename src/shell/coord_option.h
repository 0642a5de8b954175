// The small window that the build modes share: the grid, the step and the axes to snap to, and whether a
// point may lie under or over the ground. Its choices last for the run.
#pragma once

#include <array>
#include <memory>

#include "layout/scene/scene.h"
#include "ui/buttons.h"
#include "ui/labels.h"
#include "ui/window.h"

namespace maravel {

struct CoordOptionPanel {
  CWindow window;  // A mode that shows it adopts it on activation: `root_.AddChild(&CoordOption->window)`.
  CLabel snapLabel, altitudeLabel;
  CCheckBox showGrid;
  std::array<CRadioButton, 4> steps;
  std::array<CCheckBox, 3> axes;
  CCheckBox underground, elevated;
};

// It lives for as long as the modes do.
inline std::unique_ptr<CoordOptionPanel> CoordOption;
void CreateCoordOptionPanel();

// Metres.
float GetSnapStep();
// Rounds the checked axes to the step; none of them while Alt is held.
Vector3 SnapToGrid(Vector3 point);

// For CScene::SnapToSurface. While Alt is held a point stays at its height.
SnapFreedom GetAltOptionMask();

}  // namespace maravel
