// The window that the modes which place structures and stations share: into how many steps a turn is
// divided, and whether a model leans with the ground. Its choices last for the run.
#pragma once

#include <array>
#include <memory>

#include "ui/buttons.h"
#include "ui/labels.h"
#include "ui/window.h"

namespace maravel {

struct StructOptionPanel {
  CWindow window;  // A mode that shows it adopts it on activation. Its close box leaves the mode.
  CLabel splitLabel;
  std::array<CRadioButton, 4> splits;
  CCheckBox fitGradient;
};

// It lives for as long as the modes do.
inline std::unique_ptr<StructOptionPanel> StructOption;

void CreateStructOptionWindow();

// Steps in a whole turn.
int GetAngleSplit();

}  // namespace maravel
