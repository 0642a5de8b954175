// Colours: packed for vertices, texels and files, and as floats for lights and materials.
#pragma once

#include <cstdint>

#include "platform/math/scalar.h"

namespace maravel {

using Color = std::uint32_t;  // 0xAARRGGBB

inline constexpr Color kWhite = 0xFFFFFFFF;
inline constexpr Color kBlack = 0xFF000000;

// Color is unsigned, so the shift brings in zeros and needs no mask.
constexpr int AlphaOf(Color color) { return static_cast<int>(color >> 24); }
constexpr int RedOf(Color color) { return static_cast<int>(color >> 16 & 0xFF); }
constexpr int GreenOf(Color color) { return static_cast<int>(color >> 8 & 0xFF); }
constexpr int BlueOf(Color color) { return static_cast<int>(color & 0xFF); }

// Each channel is clamped to 0..255.
constexpr Color MakeColor(int alpha, int red, int green, int blue) {
  // Clamps before the cast, since -1 as a Color would set the bits of every channel.
  // MakeColor(300, -5, 16, 255) gives 0xFF0010FF.
  const auto byte = [](int channel) {
    return static_cast<Color>(channel < 0 ? 0 : channel > 255 ? 255 : channel);
  };
  return byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

// The alpha is clamped too: WithAlpha(0x80123456, 300) gives 0xFF123456.
constexpr Color WithAlpha(Color color, int alpha) { return (color & 0x00FFFFFF) | MakeColor(alpha, 0, 0, 0); }

struct ColorF {
  float r = 0, g = 0, b = 0, a = 0;

  bool operator==(const ColorF&) const = default;
};

// Sums and products are not clamped and include alpha; values may pass 1 until ToColor packs them.
constexpr ColorF operator+(ColorF x, ColorF y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr ColorF operator*(ColorF c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

constexpr ColorF ToColorF(Color color) {
  return {RedOf(color) / 255.0f, GreenOf(color) / 255.0f, BlueOf(color) / 255.0f, AlphaOf(color) / 255.0f};
}

// Rounding brings a colour from ToColorF back unchanged. A channel of 2 becomes 510 and is clamped
// to 255.
constexpr Color ToColor(ColorF c) {
  return MakeColor(RoundToInt(c.a * 255), RoundToInt(c.r * 255), RoundToInt(c.g * 255),
                   RoundToInt(c.b * 255));
}

}  // namespace maravel
