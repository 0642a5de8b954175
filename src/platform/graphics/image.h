// A picture in memory: what the decoders produce, textures hold and the device reads back.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/color.h"

namespace maravel {

struct Image {
  int width = 0, height = 0;
  std::vector<Color> pixels;  // Row by row from the top, without padding.

  Image() = default;
  Image(int columns, int rows, Color fill = 0)
      : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, fill) {}

  bool operator==(const Image&) const = default;
  Color& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  Color At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace maravel
