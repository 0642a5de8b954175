// Pixels of 8 to 32 bits whose channels are given by bit masks, as in BMP and DDS files.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "platform/math/color.h"

namespace maravel {

struct PixelMasks {
  std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;

  // Opaque when there is no mask for alpha.
  constexpr Color Unpack(std::uint32_t pixel) const {
    return (alpha ? Channel(pixel, alpha) : 255) << 24 | Channel(pixel, red) << 16 |
           Channel(pixel, green) << 8 | Channel(pixel, blue);
  }

  // `row` holds at least `width` pixels.
  void UnpackRow(std::string_view row, int bytesPerPixel, int width, Color* target) const {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(row.data());
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      for (int i = 0; i < bytesPerPixel; ++i) pixel |= std::uint32_t{*bytes++} << 8 * i;
      target[x] = Unpack(pixel);
    }
  }

 private:
  static constexpr Color Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t value = (pixel & mask) >> shift, largest = mask >> shift;
    return static_cast<Color>(largest == 255 ? value : (value * 255 + largest / 2) / largest);
  }
};

}  // namespace maravel
