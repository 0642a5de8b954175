/*
 * Decodes PNG files through libpng and encodes images as PNG. ReadPng lets the library pull bytes
 * from a ByteReader, learns the size from the header, creates the image and only then has
 * ReadAsColors fill it. Library errors arrive as long jumps, so both reading stages run inside
 * CallLibrary, while PngReader lives outside it and frees the library's structures even when an
 * error is thrown.
 */
#include <png.h>

#include <cstring>

#include "platform/formats/byte_reader.h"
#include "platform/formats/image/codecs.h"
#include "platform/formats/image_file.h"

namespace maravel {
namespace {

constexpr std::uint64_t kBestDeflateRatio = 1032;

void ReadBytes(png_structp png, png_bytep target, std::size_t count) {
  auto& in = *static_cast<ByteReader*>(png_get_io_ptr(png));
  // This has to come before Take, which would return an empty view and leave memcpy nothing to
  // copy from.
  if (count > in.Left()) png_longjmp(png, 1);
  std::memcpy(target, in.Take(count).data(), count);
}

struct PngReader {
  png_structp png = png_create_read_struct(
      PNG_LIBPNG_VER_STRING, nullptr, [](png_structp failed, png_const_charp) { png_longjmp(failed, 1); },
      [](png_structp, png_const_charp) {});
  // Must be declared after `png`, which it is made from. It is null if `png` is, so ReadPng checks
  // `info` alone.
  png_infop info = png_create_info_struct(png);

  ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// No gamma is applied: a colour key must find the very values that the artist painted.
void ReadAsColors(png_structp png, png_infop info, Image& image) {
  // Whatever the file holds becomes 8-bit blue, green, red and alpha, the byte order of a Color.
  // Opaque alpha is added only where there is none. The requests must precede
  // png_read_update_info.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // An interlaced picture takes several passes over the same rows, each adding its pixels to those
  // already there.
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < image.height; ++y)
      png_read_row(png, reinterpret_cast<png_bytep>(&image.At(0, y)), nullptr);
  }
}

}  // namespace

Image ReadPng(std::string_view bytes) {
  const PngReader reader;
  const auto png = reader.png;
  const auto info = reader.info;
  RefuseUnless(info != nullptr, "there is not enough memory");
  ByteReader in(bytes);
  CallLibrary(png_jmpbuf(png), [&] {
    png_set_read_fn(png, &in, ReadBytes);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);  // Texts and profiles can be huge.
    png_read_info(png, info);
  });
  // Counts bits as stored, before any conversion: at 24 bits, 100 bytes left allow 100 * 1032 * 8
  // / 24 = 34400 pixels.
  const int bitsPerPixel = png_get_bit_depth(png, info) * png_get_channels(png, info);
  Image image = NewImage(png_get_image_width(png, info), png_get_image_height(png, info),
                         in.Left() * kBestDeflateRatio * 8 / bitsPerPixel);
  CallLibrary(png_jmpbuf(png), [&] { ReadAsColors(png, info, image); });
  return image;
}

std::string EncodePng(const Image& image) {
  if (image.pixels.empty()) return {};
  png_image header{.version = PNG_IMAGE_VERSION,
                   .width = static_cast<png_uint_32>(image.width),
                   .height = static_cast<png_uint_32>(image.height),
                   .format = PNG_FORMAT_BGRA};
  // This is an upper bound; the call below sets `size` to what it really wrote.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(header);
  std::string bytes(size, '\0');
  const bool written =
      png_image_write_to_memory(&header, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr);
  bytes.resize(written ? size : 0);
  return bytes;
}

}  // namespace maravel
