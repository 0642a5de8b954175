/*
 * Reads the definition of a sky, works out its state for a given time and draws it around the
 * camera. SetTime is the root of it: the poses come first, then the lighting from the sun's
 * height, and then the values published for the rest of the program. Update runs SetTime and draws
 * the parts behind the scene, and DrawSky adds the sun's glare after the scene. The draw methods
 * only read what the last SetTime left.
 */
#include "plugintypes/environment/env_plugin.h"

#include <algorithm>

#include "foundation/data/data_reader.h"
#include "foundation/device/device.h"
#include "foundation/draw/render_target.h"
#include "foundation/draw/view.h"
#include "plugin/switches/system_switches.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"

namespace maravel {
namespace {

constexpr float kLuminaryDistance = 10;
constexpr float kFlareDistance = 100;
constexpr float kDawnSteepness = 10;  // Full daylight comes a tenth above the night threshold.

template <class Combine>
Color CombineChannels(Color a, Color b, Combine combine) {
  return MakeColor(combine(AlphaOf(a), AlphaOf(b)), combine(RedOf(a), RedOf(b)),
                   combine(GreenOf(a), GreenOf(b)), combine(BlueOf(a), BlueOf(b)));
}

// Needs the sets sorted by height. A sun below the lowest or above the highest set takes that set
// unchanged.
CLightingSet LightingAt(const std::vector<CLightingSet>& sets, float sunAlt) {
  if (sets.empty()) return {};
  const auto above = std::ranges::lower_bound(sets, sunAlt, {}, &CLightingSet::sunAlt);
  if (above == sets.begin()) return sets.front();
  if (above == sets.end()) return sets.back();

  const CLightingSet &high = *above, &low = above[-1];
  // The share of the lower set: between sets at 0 and 0.5, a sun at 0.1 gives 0.8. The lower set
  // is strictly below sunAlt and the upper one is not, so the divisor is never zero, even with
  // equal heights in the file.
  const float weight = (high.sunAlt - sunAlt) / (high.sunAlt - low.sunAlt);
  const auto mix = [weight](int a, int b) { return RoundToInt(Lerp<float>(a, b, weight)); };
  return {sunAlt, CombineChannels(high.directional, low.directional, mix),
          CombineChannels(high.ambient, low.ambient, mix), CombineChannels(high.skyColor, low.skyColor, mix)};
}

}  // namespace

void CEnvPlugin::SkyModel::Read(DataReader& in) {
  in.Read("ModelFileName", fileName);
  in.TryRead("ModelScale", scale);
}

CFrame CEnvPlugin::SkyModel::FromEye(Vector3 offset) const {
  return CFrame().SetMesh(mesh.get(), GetViewEye() + offset, scale);
}

void CEnvPlugin::Luminary::Read(DataReader& in) {
  model.Read(in);
  inclination = Radians(in.Require<float>("AxialInclination"));
}

bool CEnvPlugin::LoadBody(DataReader& in) {
  in.Begin("EnvInfo");
  latitude_ = Radians(in.Require<float>("Latitude"));
  const auto environmentMapName = in.Require<std::string>("EnvMapTexFileName");
  in.End();
  in.Begin("Landscape");
  landscape_.Read(in);
  in.End();
  ReadSun(in);
  ReadMoons(in);
  in.RequireEndOfText();

  // Textures and meshes are fetched only after the whole text has been read.
  if (!environmentMapName.empty()) environmentMap_ = GetTexture(environmentMapName);
  for (SkyModel* model : {&landscape_, &sun_.model}) model->mesh = GetMesh(model->fileName);
  lensFlare_.LoadTextures(*this);
  for (CEnvMoon& moon : moons_) moon.model.mesh = GetMesh(moon.model.fileName);
  return true;
}

void CEnvPlugin::ReadSun(DataReader& in) {
  in.Begin("Sun");
  sun_.Read(in);
  lensFlare_.Parse(in);
  whiteout_.Parse(in);
  ReadLighting(in);
  in.End();
}

void CEnvPlugin::ReadLighting(DataReader& in) {
  in.Begin("Lighting");
  in.Read("NightThreshold", nightThreshold_);
  in.Read("ShadowColor", shadowColor_);
  while (in.TryBegin("Set")) {
    CLightingSet& set = sets_.emplace_back();
    in.Read("SunAlt", set.sunAlt);
    in.Read("Directional", set.directional);
    in.Read("Ambient", set.ambient);
    in.Read("SkyColor", set.skyColor);
    in.End();
  }
  in.End();
  // The file may give the sets in any order, but LightingAt searches them by halves.
  std::ranges::stable_sort(sets_, {}, &CLightingSet::sunAlt);
}

void CEnvPlugin::ReadMoons(DataReader& in) {
  while (in.TryBegin("Moon")) {
    CEnvMoon& moon = moons_.emplace_back();
    moon.Read(in);
    const float period = in.Require<float>("RevolutionPeriod");
    // A period of 0 stands for a moon that does not move along its orbit, and avoids a division by
    // zero.
    moon.rate = period != 0 ? kTwoPi / period : 0;
    in.Read("InitialPhase", moon.initialPhase);
    in.End();
  }
}

void CEnvPlugin::MakeCurrent() {
  CurrentEnvPlugin = this;
  EnvironmentTexture = environmentMap_;
}

void CEnvPlugin::Select() {
  MakeCurrent();
  AnnounceSelection(*this);
}

// Rises from 0 at the night threshold to 1: with a threshold of 0, a sun at 0.05 gives 0.5.
float CEnvPlugin::Daylight() const {
  return std::clamp((SunDirection().y - nightThreshold_) * kDawnSteepness, 0.0f, 1.0f);
}

void CEnvPlugin::SetTime(double days) {
  // The latitude, the moons and the lighting sets come from the file, so it must be loaded before
  // they are used.
  EnsureLoaded();
  const CelestialSphere sky(latitude_, days < 0 ? CurrentClock.Days() : days, CurrentSkyChoice);
  sun_.pose = sky.SunPose(sun_.inclination);
  for (CEnvMoon& moon : moons_) moon.pose = sky.MoonPose(moon.inclination, moon.rate, moon.initialPhase);
  // Must follow the new sun pose, from which SunDirection is read.
  lighting_ = LightingAt(sets_, SunDirection().y);
  PublishLight();
}

void CEnvPlugin::PublishLight() const {
  DaylightFactor = Daylight();
  NightFactor = 1 - DaylightFactor;
  // Night begins strictly below the threshold, where DaylightFactor has already come down to 0.
  NightFlag = SunDirection().y < nightThreshold_;
  SystemSwitches[SystemSwitch::Night] = NightFlag;
  // Takes the brighter value of each channel, so the backdrop is no darker than either light.
  LandscapeAmbient =
      CombineChannels(lighting_.ambient, lighting_.directional, [](int a, int b) { return std::max(a, b); });
  // The light travels away from the sun, hence the minus sign.
  SetSunLight(-SunDirection(), ToColorF(lighting_.directional));
}

bool CEnvPlugin::Update(double days) {
  SetTime(days);
  // Set again here, because MakeCurrent of another plugin may have replaced it.
  EnvironmentTexture = environmentMap_;
  if (!BeginSceneFrame(lighting_.skyColor)) return false;
  // The sun and moons stand only ten units from the eye. If they wrote depth, they would hide
  // everything farther away in the scene drawn after them.
  Device->Change({.depthTest = false, .depthWrite = false});
  DrawLuminaries();
  DrawLandscape();
  Device->Change({.ambient = lighting_.ambient, .depthTest = true, .depthWrite = true});
  return true;
}

void CEnvPlugin::DrawLuminaries() const {
  Device->Change({.lighting = false, .ambient = kWhite, .blend = Blend::Add});
  const Vector3 toSun = SunDirection();
  CFrame sun = sun_.model.FromEye(toSun * kLuminaryDistance);
  sun.SetDirection(toSun, sun_.pose.Row(1));
  sun.DrawFlatAmbient(1);

  for (const CEnvMoon& moon : moons_) {
    CFrame frame = moon.model.FromEye(moon.pose.Row(2) * kLuminaryDistance);
    // The second vector has the same components moved round by one place, so it points another
    // way: a sun at 0, 1, 0 gives 1, 0, 0.
    frame.SetDirection(-toSun, {toSun.y, toSun.z, toSun.x});  // Its lit side toward the sun.
    frame.DrawFlatAmbient(1);
  }
}

void CEnvPlugin::DrawLandscape() const {
  // Undoes the unlit, additive state left by DrawLuminaries, so this must come after it.
  Device->Change({.lighting = true, .ambient = LandscapeAmbient, .blend = Blend::Alpha});
  landscape_.FromEye({}).DrawAmbientOnly();
}

void CEnvPlugin::DrawSky() const {
  const float intensity = Daylight();
  // Leaves before any device state is changed, so there is nothing to restore.
  if (intensity <= 0) return;
  const Vector3 toSun = SunDirection();
  Device->SetTexture(nullptr);
  Device->Change({.lighting = false, .depthTest = false, .depthWrite = false});
  if (CurrentSettings.sunLensFlare) {
    lensFlare_.Draw({GetViewEye() + toSun * kFlareDistance, -toSun, GetViewForward(), intensity});
  }
  if (CurrentSettings.sunWhiteout) whiteout_.Draw(-toSun, intensity);
  Device->Change({.lighting = true, .depthTest = true, .depthWrite = true});
}

}  // namespace maravel
