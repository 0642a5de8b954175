// The configuration as everybody reads it. The initial values are the defaults of a missing Config.txt;
// the configuration panel keeps the fields up to date.
#pragma once

namespace maravel {

enum class StereoMethod { Parallel = 0, CrossEyed = 1 };

struct Settings {
  bool hideTopPanel = false;
  bool hideRightPanel = false;
  bool windowShadow = true;

  // These six take effect at the next start.
  bool fullScreen = true;
  int screenWidth = 640, screenHeight = 480;
  bool railMipMap = true;
  bool trainMipMap = false;
  bool structMipMap = false;
  bool surfaceMipMap = true;

  bool compass = true;
  bool windMeter = true;
  bool showMap = false;

  bool shadow = false;
  bool linearFilter = true;
  bool envMap = true;
  bool specularLight = true;
  bool sunLensFlare = true;
  bool sunWhiteout = true;
  bool miscLensFlare = true;
  bool miscParticle = true;
  bool wind = true;

  bool interfaceSound = true;
  bool railSound = true;
  bool trainSound = true;
  bool structSound = true;
  bool surfaceSound = true;

  bool useUndo = true;

  bool stereoscopy = false;
  StereoMethod stereoMethod = StereoMethod::Parallel;
  float stereoInterval = 1;  // Metres between the eyes.
};

inline Settings CurrentSettings;

}  // namespace maravel
