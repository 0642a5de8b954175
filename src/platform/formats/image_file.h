// Picture files: PNG, JPEG, BMP and DDS, told apart by their content because plugins misname them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/formats/decoded.h"
#include "platform/graphics/image.h"

namespace maravel {

// No picture that we decode has more pixels. Its file is at most 16-bit RGBA stored uncompressed, with room
// for what else a file may carry: a larger one is refused before it is read.
inline constexpr std::int64_t kMaxImagePixels = 8192 * 8192;
inline constexpr std::uint64_t kMaxImageFileBytes = 8 * kMaxImagePixels + (16 << 20);

// At least 1 x 1, and opaque unless the file has alpha. Of a DDS file only the first picture is read.
Decoded<Image> DecodeImage(std::string_view bytes);

// A BMP file without its 14-byte file header, as on a clipboard.
Decoded<Image> DecodePackedDib(std::string_view bytes);

// The depth that a packed DIB's header states; 0 when it has none.
int PackedDibBitCount(std::string_view bytes);

// Pixels of exactly that colour, alpha included, become transparent black. A key of 0 is none.
void ApplyColorKey(Image& image, Color key);

// With alpha. Empty for an image without pixels.
std::string EncodePng(const Image& image);

}  // namespace maravel
