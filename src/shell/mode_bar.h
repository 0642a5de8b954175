// The furniture that all screens share: the top panel with the mode's name, the frame rate, the scene and
// the clock, and the column of mode buttons at the right edge. Either can slide away while it is not needed.
#pragma once

#include "shell/mode_registry.h"

namespace maravel {

class CModeButton;

void BuildModeBar();
void DestroyModeBar();

// What Esc and a screen's close box do. The plugin viewer has no scene to go to, and stays where it is.
void ReturnToNeutral();

// For the next three seconds, even when they are set to hide.
void ShowTopPanel();
void ShowPanels();

enum class HeaderStyle {
  Panels,
  Plain,  // A line of text, and no buttons.
};

// Once a frame, when no box is open. True when a button has taken the input.
bool UpdatePanels(HeaderStyle style);

void DrawHeader(HeaderStyle style);
// Under the header, unless the simulation runs at its ordinary speed.
void DrawSpeedStatus(HeaderStyle style);

// The button of any mode but the neutral one, and the button that opens its group.
const CModeButton& ButtonOf(ModeId id);
const CModeButton& GroupButtonOf(ModeId id);

}  // namespace maravel
