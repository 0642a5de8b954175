/*
 * Looks up the switches that the program sets by their names in definition files, and refreshes
 * the shared table that holds their values. UpdateClockSwitches comes first, as it clears the
 * values that describe a single model; the camera distance is one of these and has to be computed
 * afterwards.
 */
#include "plugin/switches/system_switches.h"

#include <algorithm>

#include "foundation/draw/view.h"
#include "plugin/world.h"

namespace maravel {
namespace {

// In the order of SystemSwitch, because FindSystemSwitch casts the index: "_DOOR1" stands at 3,
// which is Door1.
constexpr std::array<std::string_view, kSystemSwitchCount> kNames = {
    "_FRONT",     "_CONNECT1", "_CONNECT2",  "_DOOR1",     "_DOOR2",     "_SERIAL",   "_CAMDIST",
    "_VELOCITY",  "_ACCEL",    "_CABINVIEW", "_APPROACH1", "_APPROACH2", "_STOPPING", "_NIGHT",
    "_WEATHER",   "_SEASON",   "_SHADOW",    "_ENVMAP",    "_YEAR",      "_MONTH",    "_DAY",
    "_DAYOFWEEK", "_HOUR",     "_MINUTE",    "_SECOND"};

}  // namespace

std::optional<SystemSwitch> FindSystemSwitch(std::string_view name) {
  const auto found = std::ranges::find(kNames, name);
  if (found == kNames.end()) return std::nullopt;
  return static_cast<SystemSwitch>(found - kNames.begin());
}

void UpdateClockSwitches() {
  using enum SystemSwitch;
  // Clears Front to Stopping only. Night to EnvMap keep what was last written to them.
  std::fill_n(SystemSwitches.values.begin(), kObjectSwitchCount, 0);
  SystemSwitches[Year] = CurrentClock.year;
  SystemSwitches[Month] = CurrentClock.month;
  SystemSwitches[Day] = CurrentClock.day;
  SystemSwitches[DayOfWeek] = CurrentClock.dayOfWeek;
  SystemSwitches[Hour] = CurrentClock.hour;
  SystemSwitches[Minute] = CurrentClock.minute;
  SystemSwitches[Second] = CurrentClock.second;
}

void ComputeCameraDistanceSwitch(Vector3 point) {
  SystemSwitches[SystemSwitch::CamDist] = RoundToInt(Distance(GetViewEye(), point) * CameraZoomRatio);
}

}  // namespace maravel
