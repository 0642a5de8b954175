/*
 * Creates bitmaps, copies and blends between them, and reads and writes BMP files. Blits and
 * blends go through Transfer, which clips both axes and then works through GetPixel and SetPixel,
 * so that depth and row order may differ on the two sides. SaveBmp relies on this: it blits into a
 * bitmap laid out as the file wants it and writes those bytes as they are.
 */
#include "foundation/draw/dib.h"

#include <algorithm>
#include <cstring>

#include "platform/formats/byte_writer.h"
#include "platform/formats/image_file.h"

namespace maravel {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14, kInfoHeaderSize = 40;
// Keeps pitch, sizes and the offsets of pixels within an int.
constexpr std::int64_t kMaxBytes = 1 << 30;

// Narrows one axis of a copy to what both bitmaps have. False when nothing is left.
bool ClipAxis(int& to, int& from, int& length, int targetSize, int sourceSize) {
  using Wide = std::int64_t;
  // Pixels missing at the start on either side are skipped on both. With to = -3, from = 0, a
  // length of 10, a source of 10 and a target of 5, [3, 8) is left: to = 0, from = 3, length = 5.
  const Wide first = std::max({Wide{0}, -Wide{to}, -Wide{from}});
  const Wide end = std::min({Wide{length}, Wide{targetSize} - to, Wide{sourceSize} - from});
  if (first >= end) return false;
  to = static_cast<int>(to + first);
  from = static_cast<int>(from + first);
  length = static_cast<int>(end - first);
  return true;
}

// Each target pixel becomes `combine(source pixel, target pixel)`.
template <class Combine>
bool Transfer(const CDib& source, CDib& target, Point to, Rect from, Combine combine) {
  // Onto itself it reads from a copy, or overlapping pixels would be read after they were
  // overwritten.
  if (&source == &target) return Transfer(CDib(source), target, to, from, combine);
  if (!ClipAxis(to.x, from.x, from.width, target.Width(), source.Width())) return false;
  if (!ClipAxis(to.y, from.y, from.height, target.Height(), source.Height())) return false;
  for (int y = 0; y < from.height; ++y) {
    for (int x = 0; x < from.width; ++x) {
      const Color below = target.GetPixel(to.x + x, to.y + y);
      target.SetPixel(to.x + x, to.y + y, combine(source.GetPixel(from.x + x, from.y + y), below));
    }
  }
  return true;
}

}  // namespace

CDib::CDib(const Image& image) {
  // A block copy will do because rows of 32-bit pixels need no padding and the new bitmap has its
  // top row first.
  if (Create(image.width, image.height, 32)) std::memcpy(bytes_.data(), image.pixels.data(), bytes_.size());
}

bool CDib::Create(int width, int height, int bitsPerPixel) {
  const int bytesPerPixel = bitsPerPixel == 24 ? 3 : 4;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits take 16, not 15.
  const std::int64_t pitch = (std::int64_t{width} * bytesPerPixel + 3) / 4 * 4;
  const std::int64_t rows = std::abs(std::int64_t{height});
  // Dividing the limit avoids a product that could overflow.
  if (width <= 0 || rows == 0 || pitch > kMaxBytes / rows) return false;

  bytes_.assign(pitch * rows, 0);
  width_ = width;
  height_ = static_cast<int>(rows);
  bytesPerPixel_ = bytesPerPixel;
  pitch_ = static_cast<int>(pitch);
  bottomUp_ = height < 0;
  return true;
}

void CDib::Destroy() {
  bytes_ = std::vector<std::uint8_t>();
  width_ = height_ = pitch_ = 0;
}

void CDib::SetAlpha(int alpha) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) SetPixel(x, y, WithAlpha(GetPixel(x, y), alpha));
  }
}

bool CDib::SaveBmp(const Path& file, int bitsPerPixel, Durability durability) const {
  CDib stored;
  if (!stored.Create(width_, -height_, bitsPerPixel)) return false;
  BlitTo(stored, {}, {0, 0, width_, height_});

  constexpr std::uint32_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
  const auto fileSize = static_cast<std::uint32_t>(kPixelOffset + stored.bytes_.size());
  // Planes go in the low half and depth in the high one: 24 bits give 0x00180001.
  const std::uint32_t width = width_, height = height_, planesAndDepth = 1 | stored.BitsPerPixel() << 16;
  std::string bytes = "BM";
  for (const std::uint32_t word :
       {fileSize, 0u, kPixelOffset, kInfoHeaderSize, width, height, planesAndDepth}) {
    AppendBytes(bytes, word);
  }
  // The rest of the info header stays zero, which means uncompressed and no palette.
  bytes.resize(kPixelOffset);
  bytes.append(reinterpret_cast<const char*>(stored.bytes_.data()), stored.bytes_.size());
  return WriteFileSafely(file, bytes, durability);
}

int CDib::LoadBmp(const Path& file) {
  const std::optional<std::string> bytes = ReadFile(file);
  if (!bytes || !bytes->starts_with("BM")) return 0;
  const Decoded<Image> decoded = DecodeImage(*bytes);
  const Image* image = std::get_if<Image>(&decoded);
  if (!image) return 0;
  *this = CDib(*image);
  // The depth returned is the file's; the bitmap itself now has 32 bits.
  return PackedDibBitCount(std::string_view(*bytes).substr(kFileHeaderSize));
}

bool CDib::BlitTo(CDib& target, Point to, Rect from) const {
  return Transfer(*this, target, to, from, [](Color above, Color) { return above; });
}

bool CDib::AlphaBlendTo(CDib& target, Point to, Rect from) const {
  return Transfer(*this, target, to, from, [](Color above, Color below) {
    const int alpha = AlphaOf(above);
    const auto mix = [&](auto channel) {
      return (channel(below) * (255 - alpha) + channel(above) * alpha) / 255;
    };
    return MakeColor(AlphaOf(below), mix(RedOf), mix(GreenOf), mix(BlueOf));
  });
}

Hsv RGBToHSV(int red, int green, int blue) {
  const int largest = std::max({red, green, blue}), smallest = std::min({red, green, blue});
  const int range = largest - smallest;
  const auto lack = [&](int channel) { return range != 0 ? (largest - channel) * 255 / range : 0; };

  int position = 0;  // On a circle of six times 256 steps.
  if (green == largest) {
    // Green is asked first, so grey lands here with 1280 and gets hue 179.
    position = red == smallest ? lack(blue) + 1280 : 256 - lack(red);
  } else if (red == largest) {
    position = blue == smallest ? lack(green) + 256 : 768 - lack(blue);
  } else {
    position = green == smallest ? lack(red) + 768 : 1280 - lack(green);
  }
  // Pure red sits at 511: 511 * 60 / 256 = 119, plus 240 is 359, and the hue is 0. Black gets
  // saturation 0 without a division.
  return {359 - (position * 60 / 256 + 240) % 360, largest != 0 ? range * 255 / largest : 0, largest};
}

}  // namespace maravel
