// The sky of a scene: a backdrop that travels with the camera, the sun and the moons, and the light and
// colours that follow from the sun's height.
#pragma once

#include <vector>

#include "foundation/draw/frame.h"
#include "plugin/effects/lens_flare.h"
#include "plugin/plugin.h"
#include "plugintypes/environment/celestial.h"

namespace maravel {

struct CLightingSet {
  float sunAlt = 0;  // The sine of the sun's height.
  Color directional = kWhite, ambient = 0xFF808080, skyColor = kBlack;
};

class CEnvPlugin final : public CPlugin {
 public:
  static constexpr PluginType kType{"Env", "Env2.txt", "Default"};
  static constexpr double kByClock = -1;

  explicit CEnvPlugin(std::string directoryName) : CPlugin(kType, std::move(directoryName)) {}

  // Becomes CurrentEnvPlugin, and what shiny materials reflect. Select does so too.
  void MakeCurrent();
  void Select() override;

  // Moves the sun and publishes its light: see plugin/world.h. It needs no device. The fraction of `days`
  // is the time of day; a negative value stands for CurrentClock.
  void SetTime(double days = kByClock);

  // SetTime, and then in the place of BeginFrame: begins the frame and draws sun, moons and backdrop.
  // The camera must have been set. False when the frame could not be begun.
  bool Update(double days = kByClock);

  // The sun's flare and whiteout, over the finished scene.
  void DrawSky() const;

  float Latitude() const { return latitude_; }  // Radians.
  Color ShadowColor() const { return shadowColor_; }

  // As of the last SetTime.
  Vector3 SunDirection() const { return sun_.pose.Row(2); }
  const CLightingSet& Lighting() const { return lighting_; }

 private:
  struct SkyModel {
    void Read(DataReader& in);
    CFrame FromEye(Vector3 offset) const;

    std::string fileName;
    float scale = 1;
    MeshHandle mesh;
  };

  struct Luminary {
    void Read(DataReader& in);

    SkyModel model;
    float inclination = 0;
    Matrix4 pose;  // Its z axis points away from the viewer.
  };

  struct CEnvMoon : Luminary {
    float rate = 0;          // Radians a day.
    float initialPhase = 0;  // Days.
  };

  bool LoadBody(DataReader& in) override;
  void ReadSun(DataReader& in);
  void ReadLighting(DataReader& in);
  void ReadMoons(DataReader& in);

  void PublishLight() const;
  void DrawLuminaries() const;
  void DrawLandscape() const;
  float Daylight() const;

  float latitude_ = 0;
  TextureHandle environmentMap_;
  SkyModel landscape_;
  Luminary sun_;
  CLensFlare lensFlare_;
  CWhiteout whiteout_;
  float nightThreshold_ = 0;  // A sine, as sunAlt is.
  Color shadowColor_ = 0;
  std::vector<CLightingSet> sets_;  // The lowest sun first.
  std::vector<CEnvMoon> moons_;

  CLightingSet lighting_;
};

}  // namespace maravel
