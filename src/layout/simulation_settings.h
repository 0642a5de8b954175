// How fast time passes and how trains are driven. Every layout file stores these; the simulation panel and
// the speed keys change them. The choices are indices, as in the file.
#pragma once

#include <array>

namespace maravel {

struct SimulationSettings {
  // By day length, from 30 seconds to 24 hours: the clock's frames that pass in one step.
  static constexpr std::array kTimeScales{2880, 1440, 480, 288, 144, 72, 48, 24, 6, 1};
  // By speed: steps a frame.
  static constexpr std::array kSpeedFactors{0, 1, 2, 10, 100};
  static constexpr int kDayAndNightChoices = 3;
  static constexpr int kSeasonChoices = 5;
  static constexpr int kAuto = 0;

  int GetTimeScale() const { return kTimeScales[dayLength]; }
  int GetSpeedFactor() const { return kSpeedFactors[speed]; }

  // Ignores an index that is none.
  void SelectSpeed(int index) {
    if (index >= 0 && index < std::ssize(kSpeedFactors)) speed = index;
  }

  int dayLength = 3;
  int speed = 1;
  int dayAndNight = kAuto;  // Then daytime and night.
  int season = kAuto;       // Then spring to winter.
  bool manualControl = false;
  bool ignoreAcceleration = false;

  int rememberedSpeed = 1;  // The panel's last choice other than the pause. Not saved.
};

inline SimulationSettings CurrentSimulation;

// Derives CurrentSkyChoice, ManualControlActive and IgnoreAccelerationActive. The run loop calls it every
// frame, and the layout before it steps or draws.
void PublishSimulationSettings();

}  // namespace maravel
