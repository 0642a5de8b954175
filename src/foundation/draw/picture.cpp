/*
 * Fills a picture from the texture cache or makes a blank one of its own, writes text into the
 * latter and draws either at full size. Each way of filling it releases the old texture first, so
 * a failure leaves it empty.
 */
#include "foundation/draw/picture.h"

#include <algorithm>
#include <bit>

#include "foundation/device/device.h"
#include "foundation/draw/immediate.h"

namespace maravel {
namespace {

constexpr int kMaxSide = 8192;

// Text has four bits a channel, and skins choose their shadows with that in mind.
Color ToFourBits(Color color) {
  const Color high = color & 0xF0F0F0F0;
  // Repeats the high half of each channel in the low half, so that full stays full: 0x12345678
  // becomes 0x11335577.
  return high | high >> 4;
}

int PowerOfTwoFor(int side) { return static_cast<int>(std::bit_ceil(static_cast<unsigned>(side))); }

}  // namespace

bool CPicture::LoadFromResource(std::string_view name, Color colorKey, int mipLevels) {
  Release();
  borrowed_ = CTextureCache::GetResource(name, colorKey, mipLevels);
  return borrowed_ != nullptr;
}

bool CPicture::LoadFromFile(const Path& directory, std::string_view name, Color colorKey, int mipLevels) {
  Release();
  borrowed_ = CTextureCache::Get(directory, name, colorKey, mipLevels);
  return borrowed_ != nullptr;
}

bool CPicture::Create(int width, int height) {
  Release();
  if (std::min(width, height) < 0 || std::max(width, height) > kMaxSide) return false;
  // 100 x 30 becomes 128 x 32, and a side of 0 becomes 1. The limit is a power of two itself, so
  // rounding up cannot pass it.
  own_ = std::make_unique<Texture>(Image(PowerOfTwoFor(width), PowerOfTwoFor(height)));
  return true;
}

void CPicture::Release() {
  own_.reset();
  borrowed_.reset();
}

bool CPicture::DrawTextGdi(int x, int y, std::string_view text, const Font& font, Color color,
                           Color shadowColor, int width, int height) {
  const Point size = width < 0 ? font.Measure(text) : Point{width, height};
  // Text goes into an own texture only, since a borrowed one may be shared with other users of the
  // cache.
  if (!own_ || size.x <= 0 || size.y <= 0) return false;

  const int margin = shadowColor != 0;
  const int left = std::max(x, 0), right = std::min(x + size.x + margin, Width());
  const int top = std::max(y, 0), bottom = std::min(y + size.y + margin, Height());
  // Text that lies wholly outside the picture counts as written.
  if (left >= right || top >= bottom) return true;

  const Image glyphs = font.Render(text, size);
  const auto isLit = [&](int column, int row) {
    return Rect{x, y, size.x, size.y}.Contains({column, row}) && glyphs.At(column - x, row - y) != 0;
  };
  Image& texels = own_->Edit({left, top, right - left, bottom - top});
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) {
      // A lit texel at (5, 5) shades (5, 6) and (6, 6), which is why the area grows by one to the
      // right and below.
      const bool shaded = isLit(column, row - 1) || isLit(column - 1, row - 1);
      texels.At(column, row) = ToFourBits(isLit(column, row) ? color : shaded ? shadowColor : 0);
    }
  }
  return true;
}

void CPicture::Draw(int x, int y) const {
  Device->SetTexture(GetTexture());
  DrawTexturedRect2D(x, y, x + Width(), y + Height());
}

}  // namespace maravel
