/*
 * Attaches a virtual SDL joystick and checks that its axes and buttons reach the polled state only
 * while joysticks are enabled.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "foundation/device/input.h"

namespace maravel {
namespace {

TEST(Joystick, IsReadOnlyWhileEnabled) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 2, 0);
  SDL_Joystick* const stick = SDL_JoystickOpen(index);
  InitDirectInput();
  SDL_JoystickSetVirtualAxis(stick, 0, 16384);  // Exactly half way, which is still the centre.
  // SDL's vertical axis is negative upwards, and -20000 lies beyond the half-way mark of 16384.
  SDL_JoystickSetVirtualAxis(stick, 1, -20000);
  SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
  PollInput();
  // PressState::Up means not pressed, whereas JoystickEntry::Up is a direction.
  EXPECT_EQ(JoystickState(index, JoystickEntry::Up), PressState::Up);

  SetJoystickEnabled(true);
  PollInput();
  EXPECT_EQ(JoystickState(index, JoystickEntry::Up), PressState::Pressed);
  EXPECT_EQ(JoystickState(index, JoystickEntry::Right), PressState::Up);
  EXPECT_EQ(JoystickState(index, JoystickEntry::FirstButton), PressState::Pressed);

  SetJoystickEnabled(false);
  // Disabling clears the state at once, without another poll.
  EXPECT_EQ(JoystickState(index, JoystickEntry::Up), PressState::Up);
  FreeInput();
  SDL_Quit();
}

}  // namespace
}  // namespace maravel
