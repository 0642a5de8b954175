/*
 * Opens controllers through SDL and polls them: SDL's joystick events are switched off, so each
 * reading first refreshes the device state and then copies it out.
 */
#include "platform/window/joysticks.h"

#include <SDL.h>

namespace maravel {

Joystick::Joystick(int index) : device_(SDL_JoystickOpen(index), SDL_JoystickClose) {}

std::optional<JoystickReading> Joystick::Read() {
  SDL_JoystickUpdate();
  if (!SDL_JoystickGetAttached(device_.get())) return std::nullopt;
  JoystickReading reading;
  for (int i = 0; i < std::ssize(reading.axes); ++i) {
    // SDL's 32767 becomes 1000 and 16384 becomes 500; -32768 also gives -1000, as the division
    // drops the fraction.
    reading.axes[i] =
        SDL_JoystickGetAxis(device_.get(), i) * JoystickReading::kAxisRange / SDL_JOYSTICK_AXIS_MAX;
  }
  for (int i = 0; i < std::ssize(reading.buttons); ++i)
    reading.buttons[i] = SDL_JoystickGetButton(device_.get(), i);
  return reading;
}

JoystickDriver::JoystickDriver() {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  // The destructor stops the subsystem just when this succeeded.
  started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  if (started_) SDL_JoystickEventState(SDL_IGNORE);
}

JoystickDriver::~JoystickDriver() {
  if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

int JoystickDriver::AttachedCount() const { return started_ ? SDL_NumJoysticks() : 0; }

}  // namespace maravel
