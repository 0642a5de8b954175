// What the layout, the environment and the shell publish for plugins to read: the time, the weather, the
// light, and how the program is running. The initial values are those of a preview by day.
#pragma once

#include "foundation/core/settings.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace maravel {

class CScene;  // Plugins only ever compare scenes.

inline constexpr int kFramesPerSecond = 30;

struct WorldClock {
  int year = 1, month = 1, day = 1;
  int dayOfWeek = 0;  // 0 is Sunday.
  int hour = 0, minute = 0, second = 0, frame = 0;
  int sumDays = 0;  // Whole days since the clock began.

  double Days() const {
    return sumDays + (hour + (minute + (second + double(frame) / kFramesPerSecond) / 60) / 60) / 24;
  }
};

// Written by the layout.
inline WorldClock CurrentClock;  // As made, while there is no layout.
inline CScene* CurrentScene = nullptr;
inline Vector3 WindVector;  // Metres a frame, whether or not the Wind setting is on.
inline Vector3 WindDirection;

// The wind as models and particles feel it.
inline Vector3 EffectiveWind() { return CurrentSettings.wind ? WindVector : Vector3{}; }

// Written by the environment plugin, and by the panels for their previews.
inline float DaylightFactor = 1;
inline float NightFactor = 0;
inline bool NightFlag = false;
inline Color LandscapeAmbient = kWhite;

// Written by the shell.
inline int SpeedFactor = 1;  // Simulation steps a frame; 0 while the simulation is held.
inline bool PluginViewerActive = false;
inline float CameraZoomRatio = 1;  // tan(field of view / 2) / tan(22.5 degrees)

// Off while a train is lined up for a preview: movers show their end states and textures stand still.
inline bool AnimationsLive = true;
// Off while a model is posed without time passing: movers apply their state and leave it as it is.
inline bool AnimationAdvance = true;

}  // namespace maravel
