/*
 * Draws text on a grid whose columns are half the font height wide, taking each piece of a line
 * from a cache. The cache is made by CreateDebugFont or, failing that, by the first draw; drawing
 * borrows the device state and puts it back.
 */
#include "foundation/draw/debug_text.h"

#include <algorithm>
#include <optional>

#include "foundation/core/scoped_value.h"
#include "foundation/device/device.h"
#include "foundation/device/texture_window.h"
#include "foundation/draw/text_cache.h"
#include "platform/system/code_page.h"

namespace maravel {
namespace {

constexpr int kTabColumns = 8;
constexpr int kMinHeight = 2, kMaxHeight = 128;
constexpr int kPieceWidth = 256;  // A line is drawn in pieces that fit a row of the smallest atlas.

std::optional<CTextCache> DebugTexts;

void DrawLines(Point origin, Color color, std::string_view text) {
  const int height = DebugFontHeight;
  int row = 0, column = 0;
  while (!text.empty()) {
    // At height 12 that is 42 bytes, or 252 pixels.
    std::string_view piece = CutAtChar(text, 2 * kPieceWidth / height);
    // A tab or line break in front is found at 0; the minimum of 1 makes it a piece of its own,
    // and without it the loop would stand still.
    piece = piece.substr(0, std::max<std::size_t>(FindChar(piece, "\t\n"), 1));
    text.remove_prefix(piece.size());
    if (piece == "\n") {
      ++row;
      column = 0;
    } else if (piece == "\t") {
      // From column 3 to 8, and from 8 to 16.
      column += kTabColumns - column % kTabColumns;
    } else {
      DebugTexts->Get(piece).Draw(origin.x + column * height / 2, origin.y + row * height, color);
      column += static_cast<int>(piece.size());
    }
  }
}

}  // namespace

void CreateDebugFont(int height) {
  DebugFontHeight = std::clamp(height, kMinHeight, kMaxHeight);
  DebugTexts.emplace(DebugFontHeight);
}

void ReleaseDebugFont() { DebugTexts.reset(); }

void DrawDebugText(int x, int y, Color color, std::string_view text) {
  if (!DebugTexts) CreateDebugFont(DebugFontHeight);
  const ScopedState state(*Device, {.blend = Blend::Alpha, .depthTest = false, .filter = Filter::Point});
  const ScopedValue window(TextureWindow, {});
  const TextureStage stage = Device->Stage(0);
  DrawLines({x, y}, color, text);
  Device->SetStage(0, stage);
}

}  // namespace maravel
