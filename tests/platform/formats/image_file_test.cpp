/*
 * Tests the image decoders against files that ImageMagick and nvcompress write from one generated
 * picture, with ImageMagick's own reading of the same file as the reference. The picture reaches
 * the tools as a PNG from our encoder, so the test of that encoder supports the others. Packed
 * bitmaps that the tools cannot produce are built by hand from a header and raw bytes. Both tools
 * must be installed, since they are run as commands.
 */
#include "platform/formats/image_file.h"

#include <gmock/gmock.h>

#include <climits>
#include <sstream>

#include "support/command.h"
#include "support/files.h"

namespace maravel {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// Of odd size, so that rows need padding and blocks hang over the edges.
Image Gradient() {
  // A row of 21 pixels takes 63 bytes at 24 bits and is padded to 64 in a bitmap. In blocks of 4
  // by 4 the picture covers 24 by 16 pixels.
  Image image(21, 14);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) image.At(x, y) = MakeColor(255 - 12 * x, 12 * x, 19 * y, x * y);
  }
  return image;
}

// Four bytes a pixel. Without "-alpha set" the alpha of a picture with a palette is undefined.
std::string PixelsByImageMagick(const Path& file) {
  return OutputOf(
      {"convert", file.string() + "[0]", "-colorspace", "sRGB", "-alpha", "set", "-depth", "8", "bgra:-"});
}

int LargestDifference(const Image& image, std::string_view bytes) {
  // A wrong size exceeds every tolerance in the table, and the loop below relies on equal lengths.
  if (bytes.size() != image.pixels.size() * sizeof(Color)) return INT_MAX;
  // A Color holds alpha in its top byte and blue in its lowest, so on a little-endian machine its
  // bytes lie in the order of the bgra output.
  const auto* ours = reinterpret_cast<const std::uint8_t*>(image.pixels.data());
  int largest = 0;
  for (const std::uint8_t theirs : bytes) largest = std::max(largest, std::abs(*ours++ - theirs));
  return largest;
}

struct Variant {
  const char* command;  // IN and OUT stand for the files.
  int tolerance = 0;    // Decoders widen and interpolate channels each in their own way.
};

constexpr Variant kVariants[] = {
    {"convert IN png32:OUT"},
    {"convert IN -interlace PNG png24:OUT"},
    {"convert IN png8:OUT"},
    {"convert IN png64:OUT"},
    {"convert IN -colorspace Gray png:OUT"},
    {"convert IN -alpha off -monochrome png:OUT"},
    {"convert IN jpg:OUT"},
    {"convert IN -interlace JPEG -sampling-factor 2x2 jpg:OUT"},
    {"convert IN -colorspace Gray jpg:OUT"},
    {"convert IN -alpha off -colorspace CMYK jpg:OUT", 1},
    {"convert IN bmp:OUT"},
    {"convert IN -alpha off bmp3:OUT"},
    {"convert IN -define bmp3:alpha=true bmp3:OUT"},
    {"convert IN -alpha off bmp2:OUT"},
    {"convert IN -alpha off -colors 16 bmp2:OUT"},
    {"convert IN -alpha off -monochrome bmp3:OUT"},
    {"convert IN -alpha off -colors 16 bmp3:OUT"},
    {"convert IN -alpha off -colors 200 -compress None bmp3:OUT"},
    {"convert IN -alpha off -colors 200 -compress RLE bmp3:OUT"},
    {"convert IN -alpha off -define bmp:subtype=RGB565 bmp:OUT", 3},
    {"convert IN -alpha off -define bmp:subtype=RGB555 bmp:OUT", 1},
    {"convert IN -define dds:compression=none dds:OUT"},
    {"convert IN -alpha off -define dds:compression=none dds:OUT"},
    {"convert IN -alpha off -define dds:compression=dxt1 dds:OUT", 1},
    {"convert IN -define dds:compression=dxt5 dds:OUT", 1},
    {"nvcompress -nocuda -bc1a IN OUT", 1},
    {"nvcompress -nocuda -bc2 IN OUT", 1},
    {"nvcompress -nocuda -bc3 IN OUT", 1},
    {"nvcompress -nocuda -rgb IN OUT"},
};

class ImageFile : public testing::Test {
 protected:
  // Splits the command at spaces without a shell, so an argument cannot contain one, though the
  // paths put in afterwards can. IN has to stand alone, while OUT may follow a prefix such as
  // png32:, which tells ImageMagick the format because the file name has no extension.
  std::string Write(const Variant& variant) const {
    std::vector<std::string> arguments;
    std::istringstream words(variant.command);
    for (std::string word; words >> word;) {
      if (word.ends_with("OUT")) word.replace(word.size() - 3, 3, written_);
      arguments.push_back(word == "IN" ? source_.string() : word);
    }
    OutputOf(arguments);
    return ReadFile(written_).value();
  }

  TemporaryDirectory directory_;
  // Needs directory_ to be declared first, since writing the file is part of its initialization.
  Path source_ = directory_.Write("source.png", EncodePng(Gradient()));
  Path written_ = directory_ / "written";
};

TEST_F(ImageFile, ImageMagickReadsOurPng) {
  EXPECT_EQ(LargestDifference(Gradient(), PixelsByImageMagick(source_)), 0);
}

TEST_F(ImageFile, DecodesWhatOtherToolsWriteAndNeverHalfOfIt) {
  for (const Variant& variant : kVariants) {
    SCOPED_TRACE(variant.command);
    const std::string file = Write(variant);
    const Decoded<Image> decoded = DecodeImage(file);
    ASSERT_TRUE(std::holds_alternative<Image>(decoded)) << std::get<DecodeError>(decoded).reason;
    const Image& image = std::get<Image>(decoded);
    // The height needs no check of its own: with the width right, the byte count compared next
    // settles it.
    EXPECT_EQ(image.width, Gradient().width);
    // Compared with the written file and not with Gradient(), since many variants lose colours or
    // alpha.
    EXPECT_LE(LargestDifference(image, PixelsByImageMagick(written_)), variant.tolerance);

    // Some formats end in bytes that the picture does not need, so a cut file may still decode,
    // but then to the whole picture and not to one with missing rows.
    for (std::size_t size = 0; size < file.size(); ++size) {
      const Decoded<Image> cut = DecodeImage(file.substr(0, size));
      ASSERT_TRUE(std::holds_alternative<DecodeError>(cut) || std::get<Image>(cut) == image)
          << "cut to " << size;
    }
  }
}

// Ten 32-bit fields make the 40-byte header. The fourth joins two 16-bit fields, the plane count 1
// in the low half and the bit count in the high half, which relies on a little-endian machine.
std::string Dib(int width, int height, int bits, int compression, int colors, const std::string& rest) {
  const int header[] = {40, width, height, bits << 16 | 1, compression, 0, 0, 0, colors, 0};
  return std::string(reinterpret_cast<const char*>(header), sizeof header) + rest;
}

std::vector<Color> DibPixels(const std::string& dib) { return std::get<Image>(DecodePackedDib(dib)).pixels; }

constexpr Color kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kRed = 0xFFFF0000;

TEST(PackedDib, ReadsTheVariantsThatTheToolsCannotWrite) {
  // These twelve bytes serve in turn as pixels, as colour masks and as a palette of blue, green
  // and red.
  const std::string table = "\xFF\0\0\0\0\xFF\0\0\0\0\xFF\0"s;
  // A negative height means that the top row comes first. The fourth byte is 0, yet the pixels
  // come out opaque.
  EXPECT_THAT(DibPixels(Dib(1, -2, 32, 0, 0, table)), ElementsAre(kBlue, kGreen));
  // Five bits a channel: 0x001F is blue and 0x7C00 is red.
  EXPECT_THAT(DibPixels(Dib(2, 1, 16, 0, 0, "\x1F\0\0\x7C"s)), ElementsAre(kBlue, kRed));
  // The masks put red in the lowest byte, so FF 00 00 00 is red here and would be blue without
  // them.
  EXPECT_THAT(DibPixels(Dib(1, 1, 32, 3, 0, table + "\xFF\0\0\0"s)), ElementsAre(kRed));
  // Index 7 lies beyond the three colours and gives black. The byte that would pad the row to four
  // is absent and is not demanded.
  EXPECT_THAT(DibPixels(Dib(3, 1, 8, 0, 3, table + "\2\1\7")), ElementsAre(kRed, kGreen, kBlack));
  // A run that is too long, the end of the row, a jump, three literal pixels and the end.
  const std::string runs = Dib(4, 3, 4, 2, 3, table + "\5\x12\0\0\0\2\1\0\0\3\x21\x20\0\1"s);
  // Rows are stored from the bottom up. The run 5, 0x12 alternates colours 1 and 2 and is cut at
  // the width of 4, which fills the last row. The jump by one leaves a blue pixel, then 2, 1, 2
  // follow. The top row is not written and keeps colour 0, blue.
  EXPECT_THAT(DibPixels(runs),
              ElementsAre(kBlue, kBlue, kBlue, kBlue, kBlue, kRed, kGreen, kRed, kGreen, kRed, kGreen, kRed));
  EXPECT_EQ(PackedDibBitCount(runs), 4);
  // The character ( is 40, the header size, but two bytes end before the bit count.
  EXPECT_EQ(PackedDibBitCount("(("), 0);
}

TEST(PackedDib, RefusesAbsurdHeaders) {
  const std::string some(64, '\0');
  // INT_MIN has no positive counterpart, so it cannot be turned into a height. The second picture
  // of 8000 by 8000 is compressed and properly ended, so its few bytes are no sign of a fault and
  // the dimensions themselves must be limited.
  for (const std::string& dib :
       {Dib(0, 1, 24, 0, 0, some), Dib(-1, 1, 24, 0, 0, some), Dib(1, INT_MIN, 24, 0, 0, some),
        Dib(8000, 8000, 24, 0, 0, some), Dib(8000, 8000, 8, 1, 1, "\0\0\0\0\0\1"s), Dib(1, 1, 0, 0, 0, some),
        Dib(1, 1, 7, 0, 1, some), Dib(1, 1, 24, 1, 0, some), Dib(1, 1, 8, 0, -1, some)}) {
    EXPECT_TRUE(std::holds_alternative<DecodeError>(DecodePackedDib(dib)));
  }
}

TEST(ColorKey, MatchesAlphaToo) {
  Image image(3, 1);
  image.pixels = {kGreen, WithAlpha(kGreen, 254), kRed};
  ApplyColorKey(image, kGreen);
  // The key is compared with the whole colour: alpha 254 differs from 255 and survives, while an
  // exact match becomes 0, fully transparent.
  EXPECT_THAT(image.pixels, ElementsAre(0, WithAlpha(kGreen, 254), kRed));
}

}  // namespace
}  // namespace maravel
