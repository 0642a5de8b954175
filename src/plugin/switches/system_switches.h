// The switches that the program sets and every plugin may read: "_NIGHT" in a definition file is
// `SystemSwitches[SystemSwitch::Night]`.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/math/vector.h"

namespace maravel {

enum class SystemSwitch {
  // These describe the model that is being stepped or drawn.
  Front,
  Connect1,
  Connect2,
  Door1,
  Door2,
  Serial,
  CamDist,
  Velocity,
  Accel,
  CabinView,
  Approach1,
  Approach2,
  Stopping,
  // These describe the world.
  Night,
  Weather,
  Season,
  Shadow,
  EnvMap,
  Year,
  Month,
  Day,
  DayOfWeek,
  Hour,
  Minute,
  Second,
};

inline constexpr std::size_t kObjectSwitchCount = static_cast<std::size_t>(SystemSwitch::Night);
inline constexpr std::size_t kSystemSwitchCount = static_cast<std::size_t>(SystemSwitch::Second) + 1;

struct SystemSwitchTable {
  std::array<int, kSystemSwitchCount> values{};

  int& operator[](SystemSwitch which) { return values[static_cast<std::size_t>(which)]; }
};

inline SystemSwitchTable SystemSwitches;

std::optional<SystemSwitch> FindSystemSwitch(std::string_view name);

// Begins every step, draw and preview: clears the switches of the model and copies CurrentClock.
void UpdateClockSwitches();

// Sets _CAMDIST to how far away the point looks: its distance in metres, less when the camera zooms in.
void ComputeCameraDistanceSwitch(Vector3 point);

}  // namespace maravel
