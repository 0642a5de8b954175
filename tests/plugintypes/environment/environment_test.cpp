/*
 * Checks where the sun stands at a given latitude, tilt and time, and the light that an
 * environment plugin derives from it. The first tests use CelestialSphere alone; the others load a
 * definition, call SetTime and then read both the plugin's Lighting and the global values it
 * publishes. Those globals keep the result of the last SetTime, so they must be read before the
 * next one.
 */
#include <gmock/gmock.h>

#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "plugin/switches/system_switches.h"
#include "plugin/world.h"
#include "plugintypes/environment/env_plugin.h"
#include "support/definition_rig.h"

namespace maravel {
namespace {

// Takes angles in degrees, and days whose fraction is the time of day. The result is the direction
// toward the sun, with y up, so y is the sine of its height.
Vector3 SunAt(float latitude, float inclination, double days, SkyChoice choice = {}) {
  return CelestialSphere(Radians(latitude), days, choice).SunPose(Radians(inclination)).Row(2);
}

// On the equator of a world that does not lean.
std::string Sky(const std::string& sets, const std::string& rest = "") {
  return R"(EnvInfo{ Latitude = 0; EnvMapTexFileName = ""; } Landscape{ ModelFileName = "Gone.x"; }
    Sun{ ModelFileName = "Box.x"; AxialInclination = 0; Lighting{ NightThreshold = -0.05; ShadowColor = #80000000;)" +
         sets + "} }" + rest;
}

TEST(CelestialSphere, NoonAtTheSolsticesIsTheTiltAboveAndBelowTheEquator) {
  using enum EarthRevolution;
  // All three latitudes lie outside the tropics, so the side on which the noon sun stands depends
  // on the hemisphere and not on the season. At 60 degrees in summer its height is 90 - 36.56, or
  // 53.44.
  for (const float latitude : {35.0f, 60.0f, -45.0f}) {
    for (const auto& [season, declination] : {std::pair(Summer, 23.44f), std::pair(Winter, -23.44f)}) {
      const Vector3 noon = SunAt(latitude, 23.44f, 1234.1, {EarthRotation::Daytime, season});
      EXPECT_NEAR(Degrees(Asin(noon.y)), 90 - std::abs(latitude - declination), 0.1);
      EXPECT_EQ(noon.z<0, latitude> 0);
      EXPECT_NEAR(SunAt(latitude, 23.44f, 77.6, {EarthRotation::Night, season}).y,
                  -std::cos(Radians(latitude + declination)), 0.002);
    }
  }
}

TEST(CelestialSphere, FollowsTheClockAndTheCalendar) {
  // At a quarter of the first day the sun is still 9.86 degrees below the horizon, the angle the
  // year turns in ten days; sin 9.86 is 0.171.
  EXPECT_LT(Distance(SunAt(0, 0, 0.25), {0.985f, -0.171f, 0}), 0.002f);
  EXPECT_LT(Distance(SunAt(0, 0, 0.5), {0.171f, 0.985f, 0}), 0.002f);
  EXPECT_LT(
      Distance(SunAt(35, 23.44f, 172.5), SunAt(35, 23.44f, 9.5, {.revolution = EarthRevolution::Summer})),
      0.01f);
}

TEST(Environment, BlendsItsLightBetweenTheSetsAndPublishesIt) {
  DefinitionRig rig;
  auto& sky = rig.Load<CEnvPlugin>(Sky(R"(
    Set{ SunAlt = 0.1; Directional = #FFC86400; Ambient = #FF404040; SkyColor = #FF0000FE; }
    Set{ SunAlt = -0.1; Directional = #FF000000; Ambient = #FF202020; SkyColor = #FF000000; })"));
  // Makes up for that lag, so the sun is exactly on the horizon, midway between the two sets.
  const double sunrise = 0.25 + 10 / 365.2425;

  sky.SetTime(0);
  EXPECT_EQ(sky.Lighting().ambient, 0xFF202020);
  EXPECT_TRUE(NightFlag && SystemSwitches[SystemSwitch::Night] && NightFactor == 1);

  sky.SetTime(sunrise);
  EXPECT_EQ(sky.Lighting().skyColor, 0xFF00007F);
  // Directional is halved to 643200 and ambient is 303030; the published colour has the larger of
  // the two in each channel.
  EXPECT_EQ(LandscapeAmbient, 0xFF643230);
  EXPECT_NEAR(DaylightFactor, 0.5, 0.001);
  EXPECT_NEAR(LightDirection.x, -1, 0.001);

  const ScopedValue noon(CurrentClock.hour, 12);
  // Without an argument the time comes from CurrentClock, where it is noon, and the upper set
  // applies unmixed.
  sky.SetTime();
  EXPECT_EQ(sky.Lighting().directional, 0xFFC86400);
  EXPECT_TRUE(!NightFlag && DaylightFactor == 1);
}

TEST(Environment, NeedsNoSetsButNothingMayFollowItsMoons) {
  DefinitionRig rig;
  const std::string moon =
      R"(Moon{ ModelFileName = ""; AxialInclination = 0; RevolutionPeriod = 0; InitialPhase = 0; })";
  auto& sky = rig.Load<CEnvPlugin>(Sky("", moon));
  sky.SetTime(0.5);
  EXPECT_EQ(sky.Lighting().ambient, 0xFF808080);
  EXPECT_EQ(sky.Lighting().skyColor, kBlack);
  EXPECT_THAT(rig.ErrorOf<CEnvPlugin>(Sky("", moon + "\nStar{}")),
              testing::AllOf(testing::HasSubstr("Env <Test>"), testing::HasSubstr("Line 3\n")));
}

}  // namespace
}  // namespace maravel
