// The keys that work in every scene mode: the map, the effects, undo, the scene, the speed and the display.
#pragma once

namespace maravel {

// True when one of them has taken the frame's input.
bool HandleShortcutKeys();

}  // namespace maravel
