/*
 * Chooses a decoder by the first bytes of a picture and turns a thrown DecodeError into a returned
 * result. DecodeImage and DecodePackedDib both run through Decode; a packed DIB has no signature
 * to test, so it goes straight to its reader. The decoders in turn call NewImage for their size
 * checks.
 */
#include "platform/formats/image_file.h"

#include <algorithm>

#include "platform/formats/image/codecs.h"

namespace maravel {
namespace {

constexpr std::int64_t kMaxSide = 1 << 16;

Image ReadAnyFormat(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG")) return ReadPng(bytes);
  if (bytes.starts_with("\xFF\xD8")) return ReadJpeg(bytes);
  if (bytes.starts_with("BM")) return ReadBmp(bytes);
  if (bytes.starts_with("DDS ")) return ReadDds(bytes);
  throw DecodeError{"it is no PNG, JPEG, BMP or DDS file"};
}

// Other exceptions, such as std::bad_alloc, pass through.
Decoded<Image> Decode(Image (*read)(std::string_view), std::string_view bytes) {
  try {
    return read(bytes);
  } catch (const DecodeError& error) {
    return error;
  }
}

}  // namespace

Image NewImage(std::int64_t width, std::int64_t height, std::uint64_t pixelsAtMost) {
  RefuseUnless(width > 0 && height > 0, "the picture has no pixels");
  // The sides are tested first, so the product is at most 2^32 and cannot overflow. 65536 x 1024
  // just passes.
  RefuseUnless(width <= kMaxSide && height <= kMaxSide && width * height <= kMaxImagePixels,
               "the picture is too large");
  RefuseUnless(static_cast<std::uint64_t>(width * height) <= pixelsAtMost, kCutShort);
  return Image(static_cast<int>(width), static_cast<int>(height));
}

Decoded<Image> DecodeImage(std::string_view bytes) { return Decode(ReadAnyFormat, bytes); }

Decoded<Image> DecodePackedDib(std::string_view bytes) { return Decode(ReadPackedDib, bytes); }

void ApplyColorKey(Image& image, Color key) {
  std::replace(image.pixels.begin(), image.pixels.end(), key, Color{0});
}

}  // namespace maravel
