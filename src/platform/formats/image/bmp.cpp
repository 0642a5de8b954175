/*
 * Decodes BMP pictures, with or without the file header, into an Image. ReadBmp and ReadPackedDib
 * both end in ReadDib, which takes the header, any masks and the colour table from one ByteReader
 * in file order, then hands that reader to ReadRows or ReadRuns for the pixels. IsSupported has to
 * accept the header first, because the later steps divide by its depth and use it as the width of
 * a palette index. Bad input throws DecodeError, except in PackedDibBitCount, which looks at the
 * header alone.
 */
#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/formats/byte_reader.h"
#include "platform/formats/image/codecs.h"
#include "platform/formats/image/pixel_masks.h"
#include "platform/formats/image_file.h"

namespace maravel {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12, kInfoHeaderSize = 40;
constexpr PixelMasks kMasks555{0x7C00, 0x03E0, 0x001F};
constexpr PixelMasks kMasks8888{0xFF0000, 0xFF00, 0xFF, 0xFF000000};

enum class Compression : std::uint32_t { None, Rle8, Rle4, BitFields, AlphaBitFields = 6 };

using Palette = std::array<Color, 256>;

struct Header {
  std::int64_t width = 0, height = 0;  // A negative height puts the top row first.
  int bits = 0;
  Compression compression = Compression::None;
  std::size_t colors = 0, bytesPerColor = 4;
  PixelMasks masks;

  bool HasBitFields() const {
    return compression == Compression::BitFields || compression == Compression::AlphaBitFields;
  }
  bool HasRuns() const { return compression == Compression::Rle8 || compression == Compression::Rle4; }
  // Rows usually run bottom up: with a height of 10, file row 0 lands in image row 9. With -10 it
  // stays row 0.
  int ImageRow(int fileRow) const { return static_cast<int>(height < 0 ? fileRow : height - 1 - fileRow); }
};

PixelMasks ReadMasks(ByteReader& in, bool withAlpha) {
  // Braces evaluate their items from left to right, so the reads follow the file; as arguments of
  // a function call their order would be unspecified.
  return {in.Read<std::uint32_t>(), in.Read<std::uint32_t>(), in.Read<std::uint32_t>(),
          withAlpha ? in.Read<std::uint32_t>() : 0};
}

// Headers come in many lengths; the fields that a short one lacks read as 0.
Header ReadHeader(ByteReader& in) {
  const auto size = in.Read<std::uint32_t>();
  // Below 4 the subtraction wraps to a huge count, so Take fails and marks `in`. Reading past the
  // end of `fields` marks only `fields`, which is how a short header passes.
  ByteReader fields(in.Take(size - sizeof size));
  const bool core = size == kCoreHeaderSize;
  Header header{.bytesPerColor = core ? 3u : 4u};
  header.width = core ? fields.Read<std::uint16_t>() : fields.Read<std::int32_t>();
  header.height = core ? fields.Read<std::uint16_t>() : fields.Read<std::int32_t>();
  fields.Take(2);  // Planes.
  header.bits = fields.Read<std::uint16_t>();
  header.compression = static_cast<Compression>(fields.Read<std::uint32_t>());
  fields.Take(12);  // The size of the pixels, which is often wrong, and the resolution.
  header.colors = fields.Read<std::uint32_t>();
  fields.Take(4);  // Important colours.
  // A count of 0 stands for the full table of the depth: 16 colours at 4 bits.
  if (header.colors == 0 && header.bits <= 8) header.colors = std::size_t{1} << header.bits;

  if (!header.HasBitFields()) {
    header.masks = header.bits == 16 ? kMasks555 : kMasks8888;
    if (header.bits == 24) header.masks.alpha = 0;
  } else if (size > kInfoHeaderSize) {
    // The reads above used up the first 40 bytes, so the masks of a longer header come next in
    // `fields`.
    header.masks = ReadMasks(fields, true);
  } else {
    // Here the masks lie behind the header. Reading them from `in` moves it on, so that ReadDib
    // finds the colour table after them.
    header.masks = ReadMasks(in, header.compression == Compression::AlphaBitFields);
  }
  return header;
}

// The compression may be any number from the file; one that matches no case leaves the switch and
// is refused. A depth of 0 fails too, as it has no bit set.
bool IsSupported(const Header& header) {
  const int bits = header.bits;
  switch (header.compression) {
    case Compression::None: return bits == 24 || (bits <= 32 && std::has_single_bit(unsigned(bits)));
    case Compression::Rle8: return bits == 8;
    case Compression::Rle4: return bits == 4;
    case Compression::BitFields:
    case Compression::AlphaBitFields: return bits == 16 || bits == 24 || bits == 32;
  }
  return false;
}

// There are always 256 entries, so any index of up to 8 bits finds a colour; those that the table
// does not reach stay black. The table holds no usable alpha, hence it is set for all.
Palette ReadPalette(std::string_view table, const Header& header) {
  Palette palette;
  palette.fill(kBlack);
  const auto count = static_cast<int>(std::min(table.size() / header.bytesPerColor, palette.size()));
  kMasks8888.UnpackRow(table, static_cast<int>(header.bytesPerColor), count, palette.data());
  for (Color& color : palette) color |= kBlack;
  return palette;
}

// The leftmost pixel lies in the highest bits of its byte.
int IndexAt(std::string_view bytes, int pixel, int bits) {
  const int bit = pixel * bits;
  // At 4 bits, pixel 3 starts at bit 12: byte 1 is shifted by 8 - 4 - 4 = 0 and the mask keeps its
  // low half.
  return static_cast<std::uint8_t>(bytes[bit / 8]) >> (8 - bits - bit % 8) & ((1 << bits) - 1);
}

Image ReadRows(ByteReader in, const Header& header, const Palette& palette) {
  Image image = NewImage(header.width, std::abs(header.height), in.Left() * 8 / header.bits);
  const std::size_t rowBytes = (image.width * header.bits + 7) / 8;
  for (int y = 0; y < image.height; ++y) {
    const std::string_view row = in.Take(rowBytes);
    RefuseUnless(!in.Failed(), kCutShort);
    // Rows are padded to a multiple of 4 bytes, and unsigned wrapping yields the gap: three 24-bit
    // pixels take 9 bytes, and -9 % 4 gives 3.
    in.TakeAtMost(-rowBytes % 4);  // Some writers leave out the padding of the last row.
    Color* const target = &image.At(0, header.ImageRow(y));
    if (header.bits > 8) {
      header.masks.UnpackRow(row, header.bits / 8, image.width, target);
    } else {
      for (int x = 0; x < image.width; ++x) target[x] = palette[IndexAt(row, x, header.bits)];
    }
  }
  return image;
}

Image ReadRuns(ByteReader in, const Header& header, const Palette& palette) {
  enum Escape { kEndOfRow, kEndOfPicture, kJump };
  // Runs pack 128 pixels into a byte. Escapes skip any number, which is believed of a small picture only.
  constexpr std::uint64_t kMaxPixelsPerByte = 128, kSmallPicture = 1024 * 1024;
  Image image =
      NewImage(header.width, std::abs(header.height), kSmallPicture + in.Left() * kMaxPixelsPerByte);
  std::fill(image.pixels.begin(), image.pixels.end(), palette[0]);

  int x = 0, y = 0;
  const auto put = [&](int index) {
    // Pixels beyond the right edge are dropped, not carried into the next row.
    if (x < image.width) image.At(x++, header.ImageRow(y)) = palette[index];
  };
  // A full last row ends the picture as well, so the end mark may be missing.
  while (y < image.height && !(y == image.height - 1 && x == image.width)) {
    const int count = in.Read<std::uint8_t>();
    const std::string_view value = in.Take(1);
    RefuseUnless(!in.Failed(), kCutShort);
    const int escape = static_cast<std::uint8_t>(value[0]);
    if (count > 0) {
      // At 4 bits a run alternates between the halves of its byte: 0x5A with a count of 3 gives 5,
      // A, 5.
      for (int i = 0; i < count; ++i) put(IndexAt(value, i % (8 / header.bits), header.bits));
    } else if (escape == kEndOfPicture) {
      break;
    } else if (escape == kEndOfRow) {
      x = 0;
      ++y;
    } else if (escape == kJump) {
      x = std::min(x + in.Read<std::uint8_t>(), image.width);
      y += in.Read<std::uint8_t>();
    } else {
      // Literal pixels are padded to 16 bits: five of 4 bits fill 20 bits and take 4 bytes.
      const std::string_view literal = in.Take((escape * header.bits + 15) / 16 * 2);
      RefuseUnless(!in.Failed(), kCutShort);
      for (int i = 0; i < escape; ++i) put(IndexAt(literal, i, header.bits));
    }
  }
  return image;
}

// Without a mask for it the fourth byte is officially unused, and writers that agree leave it 0.
void MakeOpaqueIfAlphaIsUnused(Image& image) {
  if (std::any_of(image.pixels.begin(), image.pixels.end(), AlphaOf)) return;
  for (Color& pixel : image.pixels) pixel |= kBlack;
}

// `pixelOffset` counts from the header; 0 puts the pixels right behind the colour table.
Image ReadDib(std::string_view bytes, std::size_t pixelOffset) {
  ByteReader in(bytes);
  const Header header = ReadHeader(in);
  RefuseUnless(!in.Failed(), kCutShort);
  RefuseUnless(IsSupported(header), "its depth or compression is not supported");

  const std::size_t tableOffset = bytes.size() - in.Left(), tableSize = header.colors * header.bytesPerColor;
  // With 16 colours behind a 40-byte header, the table starts at 40 and takes 64 bytes. Everything
  // up to a later pixel offset is taken, so a gap behind the table is skipped too; an offset
  // before the table, 0 included, falls back on the computed size.
  const std::string_view table = in.Take(pixelOffset >= tableOffset ? pixelOffset - tableOffset : tableSize);
  RefuseUnless(!in.Failed(), kCutShort);
  const Palette palette = ReadPalette(table.substr(0, tableSize), header);

  Image image = header.HasRuns() ? ReadRuns(in, header, palette) : ReadRows(in, header, palette);
  // Explicit masks settle whether there is alpha, so their result is left alone.
  if (!header.HasBitFields()) MakeOpaqueIfAlphaIsUnused(image);
  return image;
}

}  // namespace

Image ReadBmp(std::string_view bytes) {
  ByteReader in(bytes);
  in.Take(kFileHeaderSize - 4);
  const std::size_t pixelOffset = in.Read<std::uint32_t>();
  // An offset below 14, such as the 0 read from a file that is too short, becomes 0 instead of
  // wrapping.
  return ReadDib(in.Rest(), std::max(pixelOffset, kFileHeaderSize) - kFileHeaderSize);
}

Image ReadPackedDib(std::string_view bytes) { return ReadDib(bytes, 0); }

int PackedDibBitCount(std::string_view bytes) {
  ByteReader in(bytes);
  return ReadHeader(in).bits;
}

}  // namespace maravel
