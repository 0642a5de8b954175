// What the run loop publishes before each frame, for the screens and the simulation to read.
#pragma once

namespace maravel {

// How much is shown over a scene. F11 goes round them in this order.
enum class DisplayLevel {
  Full,
  HeaderOnly,  // No windows, menus or markers.
  PictureOnly,
};
inline DisplayLevel DisplayMode = DisplayLevel::Full;

// Swings between 0 and 1 once a second, for hints and markers that blink.
inline float BlinkValue = 0.5f;

// The user drives the trains and throws the points: by the layout's setting, or in a network session.
inline bool ManualControlActive = false;
inline bool IgnoreAccelerationActive = false;

}  // namespace maravel
