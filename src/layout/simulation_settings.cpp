/*
 * Copies the current settings into the state that other code reads; an active session forces
 * manual control whatever the setting says.
 */
#include "layout/simulation_settings.h"

#include "layout/frame_state.h"
#include "layout/lockstep.h"
#include "plugintypes/environment/celestial.h"

namespace maravel {

void PublishSimulationSettings() {
  CurrentSkyChoice = {EarthRotation{CurrentSimulation.dayAndNight},
                      EarthRevolution{CurrentSimulation.season}};
  ManualControlActive = CurrentSimulation.manualControl || ActiveSession;
  IgnoreAccelerationActive = CurrentSimulation.ignoreAcceleration;
}

}  // namespace maravel
