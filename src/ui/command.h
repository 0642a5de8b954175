// What a button, a menu item or a box does when it is chosen, and the way for such an action to get rid
// of the very widget that is running it.
#pragma once

#include <functional>
#include <memory>

namespace maravel {

using CCommand = std::function<void()>;

// Does nothing for an empty command. It runs a copy, so a command may replace itself.
inline void Invoke(CCommand command) {
  if (command) command();
}

// Keeps a widget, menu or box alive until nothing on the stack can be using it:
// `DestroyAtFrameEnd(std::move(menu_))`.
void DestroyAtFrameEnd(std::shared_ptr<void> object);

// The run loop calls this after every frame, and once more before the devices close.
void DestroyRetiredObjects();

}  // namespace maravel
