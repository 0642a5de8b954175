// Text as pixels. Glyphs are not smoothed: a pixel is lit or it is not.
#pragma once

#include <memory>
#include <string_view>

#include "platform/graphics/image.h"
#include "platform/math/vector.h"

namespace maravel {

class Font {
 public:
  // `height` is that of a line, in pixels. An empty face, or one that is not installed, gives the default
  // font, in which every byte of a text is half the height wide.
  explicit Font(int height = 12, std::string_view face = {});
  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;
  ~Font();

  int Height() const;

  // Tabs are expanded and line breaks obeyed. An empty text measures 0 x 0.
  Point Measure(std::string_view text) const;

  // White on transparent black, cut to `size`.
  Image Render(std::string_view text, Point size) const;

 private:
  class Glyphs;
  std::unique_ptr<Glyphs> glyphs_;
};

}  // namespace maravel
