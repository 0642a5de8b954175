// The decoders behind image_file.h and what they share. All of them throw DecodeError.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <string_view>

#include "platform/formats/decoded.h"
#include "platform/graphics/image.h"

namespace maravel {

Image ReadPng(std::string_view bytes);
Image ReadJpeg(std::string_view bytes);
Image ReadBmp(std::string_view bytes);
Image ReadPackedDib(std::string_view bytes);
Image ReadDds(std::string_view bytes);

// Refuses an absurd size, and one with more pixels than the rest of the file could possibly describe.
Image NewImage(std::int64_t width, std::int64_t height, std::uint64_t pixelsAtMost);

// The C libraries report an error by a long jump to `target`, so `calls` must own nothing with a destructor.
template <class Calls>
void CallLibrary(std::jmp_buf& target, Calls calls) {
  if (setjmp(target)) throw DecodeError{"the picture is corrupt or cut short"};
  calls();
}

}  // namespace maravel
