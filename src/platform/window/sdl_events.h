// Turns SDL's events into ours.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/window/events.h"

namespace maravel {

using SdlText = std::unique_ptr<char, decltype(&SDL_free)>;

// Nothing for an event of no interest. Frees what the event owns.
std::optional<Event> TranslateEvent(const SDL_Event& event);

}  // namespace maravel
