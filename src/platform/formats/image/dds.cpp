/*
 * Decodes the first picture of a DDS file, either plain pixels given by masks or blocks in DXT1,
 * DXT3 or DXT5. ReadDds parses the fixed header, then passes the reader, which now stands at the
 * pixels, to ReadPlain or to ReadBlocks along with the function for one block. The block functions
 * share ReadColors, and each consumes exactly one block, so their order of reads is the file's
 * layout.
 */
#include <array>

#include "platform/formats/byte_reader.h"
#include "platform/formats/image/codecs.h"
#include "platform/formats/image/pixel_masks.h"

namespace maravel {
namespace {

constexpr std::uint32_t kHasAlpha = 0x1, kAlphaOnly = 0x2, kCompressed = 0x4, kRgb = 0x40,
                        kLuminance = 0x20000;
constexpr PixelMasks kMasks565{0xF800, 0x07E0, 0x001F};
constexpr std::string_view kUnsupported = "its pixel format is not supported";

struct Header {
  std::uint32_t height, width, flags, bits;
  // Points into the file's bytes, so it is valid no longer than they are.
  std::string_view compression;
  PixelMasks masks;
};

Header ReadHeader(ByteReader& in) {
  Header header;
  in.Take(12);  // The signature, the header's size and which fields are set.
  header.height = in.Read<std::uint32_t>();
  header.width = in.Read<std::uint32_t>();
  in.Take(60);  // The pitch, which is often wrong, the further pictures and reserved space.
  header.flags = in.Read<std::uint32_t>();
  header.compression = in.Take(4);
  header.bits = in.Read<std::uint32_t>();
  header.masks = {in.Read<std::uint32_t>(), in.Read<std::uint32_t>(), in.Read<std::uint32_t>(),
                  in.Read<std::uint32_t>()};
  in.Take(20);
  RefuseUnless(!in.Failed(), kCutShort);
  if (!(header.flags & (kHasAlpha | kAlphaOnly))) header.masks.alpha = 0;
  // Grey pixels have their one mask in red; sharing it makes the three channels equal.
  if (header.flags & kLuminance) header.masks.green = header.masks.blue = header.masks.red;
  return header;
}

Image ReadPlain(ByteReader in, const Header& header) {
  RefuseUnless(header.flags & (kRgb | kLuminance | kAlphaOnly), kUnsupported);
  RefuseUnless(header.bits > 0 && header.bits <= 32 && header.bits % 8 == 0, kUnsupported);
  const int bytesPerPixel = static_cast<int>(header.bits / 8);
  Image image = NewImage(header.width, header.height, in.Left() / bytesPerPixel);
  // NewImage has made sure that the file holds every pixel, so the whole picture can be unpacked
  // as one long row. Rows are taken to follow each other without padding.
  header.masks.UnpackRow(in.Rest(), bytesPerPixel, image.width * image.height, image.pixels.data());
  return image;
}

using Block = std::array<Color, 16>;  // 4 x 4 pixels.

// The colour at `step` of `steps` on the way from one to the other.
Color Mix(Color from, Color to, int step, int steps) {
  const auto mix = [&](auto channel) {
    // Channels of 90 and 30 at step 1 of 3 give (90 * 2 + 30 * 1) / 3 = 70.
    return (channel(from) * (steps - step) + channel(to) * step) / steps;
  };
  return MakeColor(255, mix(RedOf), mix(GreenOf), mix(BlueOf));
}

Block ReadColors(ByteReader& in, bool mayBeTransparent) {
  const auto first = in.Read<std::uint16_t>(), second = in.Read<std::uint16_t>();
  const Color a = kMasks565.Unpack(first), b = kMasks565.Unpack(second);
  // The order of the two stored 16-bit values selects the choices. In DXT1 a first value that is
  // not the larger means one mixed colour and transparent black; otherwise there are two mixed
  // colours.
  const auto choices = mayBeTransparent && first <= second
                           ? std::array{a, b, Mix(a, b, 1, 2), Color{0}}
                           : std::array{a, b, Mix(a, b, 1, 3), Mix(a, b, 2, 3)};
  const auto chosen = in.Read<std::uint32_t>();
  Block block;
  // Two bits a pixel, lowest first: a low byte of 0xE4 gives the top row choices 0, 1, 2 and 3.
  for (int i = 0; i < 16; ++i) block[i] = choices[chosen >> 2 * i & 3];
  return block;
}

Block ReadDxt1(ByteReader& in) { return ReadColors(in, true); }

Block ReadDxt3(ByteReader& in) {
  const auto alphas = in.Read<std::uint64_t>();
  Block block = ReadColors(in, false);
  // Times 17 spreads 0 to 15 evenly over 0 to 255.
  for (int i = 0; i < 16; ++i) block[i] = WithAlpha(block[i], static_cast<int>(alphas >> 4 * i & 15) * 17);
  return block;
}

Block ReadDxt5(ByteReader& in) {
  const auto alphas = in.Read<std::uint64_t>();
  const int a = alphas & 0xFF, b = alphas >> 8 & 0xFF;
  std::array choices{a, b, 0, 0, 0, 0, 0, 255};
  // With a > b, six mixes fill entries 2 to 7 and overwrite the 255: 200 and 60 give 180 down to
  // 80. Otherwise four mixes fill entries 2 to 5, and the last two stay 0 and 255.
  const int steps = a > b ? 7 : 5;
  for (int step = 1; step < steps; ++step) choices[step + 1] = (a * (steps - step) + b * step) / steps;
  Block block = ReadColors(in, false);
  for (int i = 0; i < 16; ++i) block[i] = WithAlpha(block[i], choices[alphas >> (16 + 3 * i) & 7]);
  return block;
}

Image ReadBlocks(ByteReader in, const Header& header, Block (*readBlock)(ByteReader&)) {
  // DXT1 packs 16 pixels into 8 bytes. The others need 16 bytes, so for them this limit is loose
  // and the check after the loop decides.
  constexpr std::uint64_t kMaxPixelsPerByte = 2;
  Image image = NewImage(header.width, header.height, in.Left() * kMaxPixelsPerByte);
  for (int top = 0; top < image.height; top += 4) {
    for (int left = 0; left < image.width; left += 4) {
      const Block block = readBlock(in);
      for (int i = 0; i < 16; ++i) {
        const int x = left + i % 4, y = top + i / 4;
        // A picture 5 pixels wide still stores two blocks across; the surplus pixels are dropped.
        if (x < image.width && y < image.height) image.At(x, y) = block[i];
      }
    }
  }
  RefuseUnless(!in.Failed(), kCutShort);
  return image;
}

}  // namespace

Image ReadDds(std::string_view bytes) {
  ByteReader in(bytes);
  const Header header = ReadHeader(in);
  if (!(header.flags & kCompressed)) return ReadPlain(in, header);
  if (header.compression == "DXT1") return ReadBlocks(in, header, ReadDxt1);
  if (header.compression == "DXT3") return ReadBlocks(in, header, ReadDxt3);
  if (header.compression == "DXT5") return ReadBlocks(in, header, ReadDxt5);
  throw DecodeError{kUnsupported};
}

}  // namespace maravel
