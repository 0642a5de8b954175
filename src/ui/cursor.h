// A mouse cursor of a skin: a sprite cut from a texture, animated by being drawn.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"
#include "platform/system/files.h"

namespace maravel {

class DataReader;
class Texture;

class CCursor2D {
 public:
  // Reads the block of that name.
  void Read(DataReader& in, std::string_view name);
  void LoadTexture(const Path& directory);

  // Puts the hot spot on `position`.
  void Draw(Point position, float alpha);

 private:
  void Advance();

  std::string fileName_;
  std::shared_ptr<const Texture> texture_;
  Point imageSize_, frameSize_, hotSpot_;
  int frameCount_ = 1;
  std::vector<int> durations_{1};  // In draws. The last one serves all later frames too.
  int frame_ = 0;
  int drawsLeft_ = 0;
};

}  // namespace maravel
