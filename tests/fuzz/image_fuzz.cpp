// Stock seeds: *.png
#include "fuzz/fuzz.h"
#include "platform/formats/image_file.h"

namespace maravel {
namespace {

void Check(const Decoded<Image>& decoded) {
  const auto* image = std::get_if<Image>(&decoded);
  if (!image) return;
  Require(image->width > 0 && image->height > 0);
  // Widening the width first makes the whole product a std::size_t, so large sides cannot overflow
  // a narrower type.
  Require(image->pixels.size() == static_cast<std::size_t>(image->width) * image->height);
}

}  // namespace

MARAVEL_FUZZ(bytes) {
  constexpr std::size_t kBmpFileHeaderSize = 14;
  Check(DecodeImage(bytes));
  // The same input, less its first 14 bytes, also tries the second decoder.
  if (bytes.size() > kBmpFileHeaderSize) Check(DecodePackedDib(bytes.substr(kBmpFileHeaderSize)));
}

}  // namespace maravel
