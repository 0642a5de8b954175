/*
 * Checks text from the font up to the cache and the debug output. Rendered() gives the picture a
 * text should have, and FrameShows() compares the whole frame with it, so stray pixels count as
 * failures too. The cache tests compare the addresses of entries to see which cell a text
 * received. NextFrame() separates the uses of one frame from those of the next.
 */
#include <gtest/gtest.h>

#include "foundation/device/frame_timer.h"
#include "foundation/device/texture_window.h"
#include "foundation/draw/debug_text.h"
#include "foundation/draw/text_cache.h"
#include "platform/system/code_page.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

// Whether the frame shows exactly `image`, in white on black, with its top left corner at `at`.
bool FrameShows(const Image& image, Point at) {
  Image expected(ScreenWidth, ScreenHeight, kBlack);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Pixels that fall outside the frame are dropped, as the device would clip them.
      if (const Point to = at + Point{x, y}; Rect{0, 0, ScreenWidth, ScreenHeight}.Contains(to)) {
        expected.At(to.x, to.y) |= image.At(x, y);
      }
    }
  }
  // An image without white pixels is refused, or a blank text would match a blank frame.
  return CountPixels(image, kWhite) > 0 && ReadFrame() == expected;
}

Image Rendered(std::string_view text) {
  const Font font;
  return font.Render(text, font.Measure(text));
}

void NextFrame() { FrameTimer.FinishFrame(0); }

TEST(Font, GivesEveryByteSixPixels) {
  const Font font;
  // A double-byte character takes two cells of 6 pixels and a half-width one takes a single cell.
  // The last string holds a control byte and a lone lead byte, which still count one cell each.
  for (const std::string& text : {"Wil"_cp932, "線路ｶﾅ表"_cp932, "①髙"_cp932, std::string("\x01\xFF\x81")}) {
    EXPECT_EQ(font.Measure(text), (Point{6 * static_cast<int>(text.size()), 12})) << ToUtf8(text);
  }
  EXPECT_EQ(font.Measure(""), Point{});
  // The tab moves b to column 8, so the first line is 9 cells or 54 pixels wide; the second line
  // makes the height 2 * 12.
  EXPECT_EQ(font.Measure("a\tb\r\nc"), (Point{54, 24}));
  EXPECT_GT(CountPixels(Rendered("①"_cp932), kWhite), 10);  // Not in the bitmap font.
}

TEST(Font, FindsTheRightKanji) {
  const Image one = Rendered("一"_cp932), ten = Rendered("十"_cp932), stroke = Rendered("丶"_cp932);
  // The number of pixels identifies the glyph: one long stroke, two long strokes, or a short dot.
  EXPECT_NEAR(CountPixels(one, kWhite), 11, 1);
  EXPECT_NEAR(CountPixels(ten, kWhite), 22, 1);
  EXPECT_NEAR(CountPixels(stroke, kWhite), 6, 4);
}

TEST(Font, UsesANamedFaceOnlyWhenItIsInstalled) {
  // An unknown face draws the same as the default font.
  EXPECT_EQ(Font(12, "No Such Face").Render("Wil", {18, 12}), Rendered("Wil"));
  const Font proportional(12, "VL PGothic");
  // Needs the face to be installed: the default font would give both texts 18 pixels.
  EXPECT_LT(proportional.Measure("iii").x, proportional.Measure("WWW").x);
}

TEST(Picture, ShadowedTextReplacesItsWholeRectangle) {
  CPicture picture;
  const Font font;
  EXPECT_FALSE(picture.DrawTextGdi(0, 0, "a", font, kWhite, 0));
  ASSERT_TRUE(picture.Create(13, 20));
  // Each side is rounded up to a power of two: 13 to 16 and 20 to 32.
  EXPECT_EQ(picture.Width() * picture.Height(), 16 * 32);

  const std::string bar = "一"_cp932;
  const Image& texels = picture.GetTexture()->Pixels();
  // Moving upward, each pass covers the one before except for its lowest row, which leaves red
  // behind down the texture. The first and last passes reach over the edges and must be clipped.
  for (int y = 31; y > -12; --y) picture.DrawTextGdi(-3, y, bar + bar, font, 0xFFFF0000, 0, 24, 6);
  picture.DrawTextGdi(0, 0, bar, font, kWhite, 0x80000000);
  const int lit = CountPixels(Rendered(bar), kWhite);
  EXPECT_EQ(CountPixels(texels, kWhite), lit);
  EXPECT_EQ(CountPixels(texels, 0x88000000), lit + 1);
  // The text is 12 rows high and its shadow adds one, so row 12 is still cleared, while row 13
  // keeps the old red.
  EXPECT_EQ(texels.At(0, 12), 0u);
  EXPECT_EQ(texels.At(0, 13), 0xFFFF0000);
}

TEST(TextCache, DisplacesTheLeastRecentlyUsedRun) {
  CTextCache cache;
  std::vector<const CTextCacheEntry*> cells;
  // Fills every cell, so that each later text has to displace another.
  for (int i = 0; i < 312; ++i) cells.push_back(&cache.Get(std::to_string(i)));
  NextFrame();
  for (int i = 0; i < 312; ++i) {
    // Leaves these four unused in the new frame, which makes them the oldest.
    if (i == 7 || i == 8 || i == 20 || i == 21) continue;
    ASSERT_EQ(&cache.Get(std::to_string(i)), cells[i]);
  }

  // 7 and 8 lie in different rows.
  const CTextCacheEntry& wide = cache.Get("eleven wide", kBlack);
  // 11 * 6 pixels and one for the shadow make 67, which needs two neighbouring cells in a row. 7
  // and 8 are free to take but not side by side, so 20 and 21 are used.
  EXPECT_EQ(&wide, cells[20]);
  EXPECT_EQ((Point{wide.Width(), wide.Height()}), (Point{67, 13}));
  EXPECT_EQ(&cache.Get(""), cells[7]);
  // The shadow colour is part of the key, so the same text with a shadow takes a cell of its own.
  EXPECT_EQ(&cache.Get("", kBlack), cells[8]);
  EXPECT_EQ(&cache.Get(""), cells[7]);

  // A run that takes part of another frees the rest of it.
  NextFrame();
  // Uses cells 0 to 18 again by the texts they now hold, so 19 becomes the oldest.
  for (int i = 0; i < 19; ++i) cache.Get(i == 7 || i == 8 ? "" : std::to_string(i), i == 8 ? kBlack : 0);
  // Takes 19 and the first half of the run at 20. That run is lost, and its second half, cell 21,
  // is free for the next text.
  EXPECT_EQ(&cache.Get("another wide"), cells[19]);
  EXPECT_EQ(&cache.Get("new"), cells[21]);
}

TEST(TextCache, AnotherFontForgetsEveryText) {
  CTextCache cache;
  EXPECT_EQ(cache.Get("abc").Width(), 18);
  cache.SetFont(Font(16));
  EXPECT_EQ(cache.Get("abc").Width(), 24);
  // The font is 16 high but the entry is cut to the 12 pixels of its row.
  EXPECT_EQ(cache.Get("abc").Height(), 12);
}

TEST(TextCache, DrawsPixelForPixel) {
  const OffscreenDevice device({64, 32});
  const std::string text = "Ag線路"_cp932;
  CTextCache cache;
  // The method is a parameter so that each way of drawing starts from a clean frame with the same
  // text.
  const auto draw = [&](auto method, Point at, int maxWidth) {
    BeginFrame(kBlack);
    (cache.Get(text).*method)(at.x, at.y, kWhite, maxWidth, -1);
  };
  draw(&CTextCacheEntry::Draw, {3, 5}, -1);
  EXPECT_TRUE(FrameShows(Rendered(text), {3, 5}));
  draw(&CTextCacheEntry::DrawCentered, {30, 5}, 100);
  // Six bytes are 36 pixels wide, so centring on 30 starts at 30 - 18 = 12.
  EXPECT_TRUE(FrameShows(Rendered(text), {12, 5}));
  draw(&CTextCacheEntry::Draw, {3, 5}, 12);
  EXPECT_TRUE(FrameShows(Rendered("Ag"), {3, 5}));
  draw(&CTextCacheEntry::DrawRight, {60, 5}, 24);
  // A limit of 24 keeps the end of the text when it is aligned right, starting at 60 - 24 = 36,
  // whereas Draw above keeps the beginning.
  EXPECT_TRUE(FrameShows(Rendered("線路"_cp932), {36, 5}));

  const Image upright = Rendered("Ag");
  Image turned(12, 12);
  // Turns the picture clockwise: row y becomes column 11 - y, and the text runs downward to the
  // left of the given x.
  for (int i = 0; i < 12 * 12; ++i) turned.At(11 - i / 12, i % 12) = upright.pixels[i];
  draw(&CTextCacheEntry::DrawVertical, {20, 5}, 12);
  EXPECT_TRUE(FrameShows(turned, {8, 5}));
}

TEST(TextCache, ATallTextStaysInItsOwnRow) {
  const OffscreenDevice device({64, 32});
  CTextCache cache;
  for (int i = 0; i < 312; ++i) cache.Get(std::to_string(i));
  EXPECT_EQ(cache.Get("W\nW\nW").Height(), 12);
  BeginFrame(kBlack);
  // The entry for 8 begins the second row, where the lower lines of the tall text would spill if
  // they were not cut.
  cache.Get("8").Draw(0, 0, kWhite);
  EXPECT_TRUE(FrameShows(Rendered("8"), {}));
}

TEST(DebugText, DrawsLinesWiderThanAnAtlas) {
  const OffscreenDevice device({720, 32});
  // The single-byte x puts each kanji at an odd offset, so a piece cut at an even byte would split
  // one. The line is 111 bytes or 666 pixels wide.
  std::string text = "x";
  for (int i = 0; i < 55; ++i) text += "表"_cp932;
  text += "\n\ttab";
  // A window left over from other drawing must neither shift the text nor be changed by it.
  TextureWindow = {0.5f, 0.5f, 1, 1};
  BeginFrame(kBlack);
  DrawDebugText(2, 1, kWhite, text);
  EXPECT_TRUE(FrameShows(Rendered(text), {2, 1}));
  EXPECT_EQ(TextureWindow, (UvRect{0.5f, 0.5f, 1, 1}));
}

}  // namespace
}  // namespace maravel
