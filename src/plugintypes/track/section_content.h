// What a track part looks like: cross-sections that are swept into strips, lines that are strung along each
// piece, and models that recur at a fixed spacing.
#pragma once

#include <vector>

#include "plugintypes/track/part_model.h"

namespace maravel {

class DataReader;

struct CProfileVertex {
  bool ignoreCant = false;
  Vector2 coord, normal;
  Color diffuse = kWhite;
  float texU = 0;
  bool facedLight = false;  // Whether the strip that ends in this vertex did so on the previous piece.
};

// A polyline of two vertices or more.
using CProfileFace = std::vector<CProfileVertex>;

struct CProfile {
  std::string texFileName;  // Empty when it is not textured.
  TextureHandle texture;
  float texVPerMeter = 1;
  std::vector<CProfileFace> faces;
  float phase = 0;  // Texture V at the start of the next piece.
};

struct CWireframeVertex {
  bool ignoreCant = false;
  Vector3 coord;  // z is the fraction of the piece.
  Color diffuse = 0xFF000000;
};

using CWireframeLine = std::vector<CWireframeVertex>;

struct CWireframe {
  float minInterval = -1, maxInterval = -1;  // The lengths of piece that get it. Negative is no bound.
  std::vector<CWireframeLine> lines;

  bool Admits(float length) const {
    return (minInterval < 0 || minInterval <= length) && (maxInterval < 0 || length < maxInterval);
  }
};

struct CIntervalModel {
  bool ignoreCant = false;
  PartModel model;
  float interval = 0;  // Unless it is positive, the model is never placed.
  float offset = 0;
  float counter = 0;  // From the start of the next piece to the next model.
};

struct SectionContent {
  std::vector<CProfile> profiles;
  std::vector<CWireframe> wireframes;
  std::vector<CIntervalModel> intervalModels;

  // Any number of the three blocks, in any order.
  void Read(DataReader& in);
};

}  // namespace maravel
