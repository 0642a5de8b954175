// A bitmap laid out as in BMP and AVI files. Captures assemble, scale and save their pictures in it.
// Coordinates count from the top left, whichever way the rows lie in memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/math/vector.h"
#include "platform/system/files.h"

namespace maravel {

class CDib {
 public:
  // All three have 32 bits and the top row first.
  CDib() : CDib(1, 1) {}
  CDib(int width, int height) { Create(width, height, 32); }
  explicit CDib(const Image& image);

  // Zeroed. Any depth but 24 is 32, and a negative height puts the bottom row first. Failure changes nothing.
  bool Create(int width, int height, int bitsPerPixel);
  void Destroy();

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bytesPerPixel_ * 8; }
  int Pitch() const { return pitch_; }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

  // At 24 bits the alpha reads 0.
  Color GetPixel(int x, int y) const {
    const std::uint8_t* pixel = &bytes_[Offset(x, y)];
    return MakeColor(bytesPerPixel_ == 4 ? pixel[3] : 0, pixel[2], pixel[1], pixel[0]);
  }
  void SetPixel(int x, int y, Color color) {
    std::uint8_t* pixel = &bytes_[Offset(x, y)];
    if (bytesPerPixel_ == 4) pixel[3] = static_cast<std::uint8_t>(AlphaOf(color));
    for (int i = 0; i < 3; ++i) pixel[i] = static_cast<std::uint8_t>(color >> 8 * i);
  }
  void SetAlpha(int alpha);

  [[nodiscard]] bool SaveBmp(const Path& file, int bitsPerPixel,
                             Durability durability = Durability::Synced) const;
  // The file's bits per pixel, or 0 and no change.
  int LoadBmp(const Path& file);

  // All are clipped to both bitmaps, convert between depths, and give false when nothing is left to draw.
  bool BlitTo(CDib& target, Point to, Rect from) const;
  bool AlphaBlendTo(CDib& target, Point to, Rect from) const;
  // Averages areas when shrinking and interpolates when enlarging.
  bool StretchTo(CDib& target, Rect to, Rect from) const;
  // Takes the nearest pixel.
  bool StretchFast(CDib& target, Rect to, Rect from) const;

 private:
  int Offset(int x, int y) const { return (bottomUp_ ? height_ - 1 - y : y) * pitch_ + x * bytesPerPixel_; }

  int width_ = 0, height_ = 0;
  int bytesPerPixel_ = 4, pitch_ = 0;
  bool bottomUp_ = false;
  std::vector<std::uint8_t> bytes_;
};

// Averages areas when shrinking and interpolates when enlarging, as CDib::StretchTo. Empty for a size
// without pixels.
Image ScaleImage(const Image& source, int width, int height);

struct Hsv {
  int hue = 0;                    // 0 to 359
  int saturation = 0, value = 0;  // 0 to 255

  bool operator==(const Hsv&) const = default;
};

Hsv RGBToHSV(int red, int green, int blue);

}  // namespace maravel
