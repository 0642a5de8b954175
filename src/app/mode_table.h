// The one place that knows the class of every mode.
#pragma once

namespace maravel {

// Makes the windows that several modes share, and then every mode, and registers them.
void CreateModes();
void DestroyModesAndPanels();

}  // namespace maravel
