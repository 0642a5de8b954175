/*
 * Checks bitmaps in memory: creation, BMP files, clipped copies, scaling, alpha blending and hue
 * conversion. DibOf builds a small bitmap from a list of colours and PixelsOf reads one back row
 * by row, so that most results can be compared as plain lists.
 */
#include "foundation/draw/dib.h"

#include <gmock/gmock.h>

#include <climits>

#include "support/command.h"
#include "support/files.h"

namespace maravel {
namespace {

using testing::ElementsAre;

CDib DibOf(int width, std::vector<Color> pixels) {
  // The height follows from the number of pixels, which must therefore be a multiple of the width.
  Image image(width, static_cast<int>(pixels.size()) / width);
  image.pixels = std::move(pixels);
  return CDib(image);
}

std::vector<Color> PixelsOf(const CDib& dib) {
  std::vector<Color> pixels;
  for (int i = 0; i < dib.Width() * dib.Height(); ++i)
    pixels.push_back(dib.GetPixel(i % dib.Width(), i / dib.Width()));
  return pixels;
}

std::vector<Color> Stretched(const CDib& source, int width, int height) {
  CDib target(width, height);
  EXPECT_TRUE(source.StretchTo(target, {0, 0, width, height}, {0, 0, source.Width(), source.Height()}));
  return PixelsOf(target);
}

TEST(Dib, PadsRowsAndSurvivesAFailedCreate) {
  CDib dib;
  ASSERT_TRUE(dib.Create(3, 2, 24));
  // Three pixels of 3 bytes make 9, padded to the next multiple of 4.
  EXPECT_EQ(dib.Pitch(), 12);
  EXPECT_FALSE(dib.Create(0, 2, 32));
  EXPECT_FALSE(dib.Create(INT_MAX, INT_MIN, 32));
  // The two refused sizes above have left the 24-bit bitmap as it was.
  EXPECT_EQ(dib.BitsPerPixel(), 24);
  ASSERT_TRUE(dib.Create(3, 2, 16));
  EXPECT_EQ(dib.BitsPerPixel(), 32);
}

TEST(Dib, SavesUprightFromEveryLayoutAtEveryDepth) {
  const TemporaryDirectory directory;
  const Path file = directory / "a.bmp";
  // The sign of the height selects the order of rows in memory; the picture must be the same
  // either way.
  for (const int height : {2, -2}) {
    for (const auto& [own, saved] : {std::pair{24, 24}, {24, 32}, {32, 24}, {32, 32}}) {
      CDib dib;
      dib.Create(1, height, own);
      DibOf(1, {0x414243, 0x444546}).BlitTo(dib, {}, {0, 0, 1, 2});
      ASSERT_TRUE(dib.SaveBmp(file, saved, Durability::Cached));
      // The colours spell letters: 0x41, 0x42, 0x43 are A, B, C as red, green and blue. Swapped
      // rows or channels would change their order.
      EXPECT_EQ(OutputOf({"convert", file, "rgb:-"}), "ABCDEF") << height << " " << own << " " << saved;
      // 54 bytes of headers and two rows of 4 bytes; at 24 bits, one pixel of 3 bytes is padded to
      // 4.
      EXPECT_EQ(directory.Read("a.bmp").size(), 54u + 2 * 4);
      EXPECT_EQ(dib.LoadBmp(file), saved);
      EXPECT_EQ(dib.GetPixel(0, 0) & 0xFFFFFF, 0x414243u);
    }
  }
  EXPECT_FALSE(CDib().SaveBmp(directory / "missing/a.bmp", 24));
  // 56 bytes hold the headers but only 2 of the 8 pixel bytes.
  EXPECT_EQ(CDib().LoadBmp(directory.Write("cut.bmp", directory.Read("a.bmp").substr(0, 56))), 0);
}

TEST(Dib, CopiesAreClippedToBothBitmaps) {
  const CDib source = DibOf(4, {1, 2, 3, 4});
  CDib target(4, 1);
  EXPECT_TRUE(source.BlitTo(target, {-2, 0}, {0, 0, 100, 100}));
  EXPECT_THAT(PixelsOf(target), ElementsAre(3, 4, 0, 0));
  EXPECT_TRUE(source.BlitTo(target, {2, 0}, {-1, 0, 4, 1}));
  // Column 2 would come from source column -1 and keeps its 0; column 3 gets source column 0,
  // which is 1.
  EXPECT_THAT(PixelsOf(target), ElementsAre(3, 4, 0, 1));
  // Adding up these extreme coordinates must not overflow into a rectangle that seems to overlap.
  EXPECT_FALSE(source.BlitTo(target, {INT_MIN, 0}, {INT_MAX, 0, INT_MAX, 1}));

  CDib scaled(4, 1);
  EXPECT_TRUE(source.StretchFast(scaled, {-1, 0, 8, 1}, {2, 0, 4, 1}));
  // Eight columns show four, so each source column covers two. The first falls off at the left,
  // leaving 3, 4, 4, and the last would need source column 4, which does not exist.
  EXPECT_THAT(PixelsOf(scaled), ElementsAre(3, 4, 4, 0));
  EXPECT_TRUE(source.StretchTo(scaled, {0, 0, INT_MAX, INT_MAX}, {0, 0, 4, 1}));
  EXPECT_THAT(PixelsOf(scaled), ElementsAre(1, 1, 1, 1));
  EXPECT_FALSE(source.StretchTo(scaled, {0, 0, 2, 1}, {4, 0, 4, 1}));
}

TEST(Dib, ShrinksByAreaAndEnlargesByInterpolation) {
  EXPECT_THAT(Stretched(DibOf(4, {0, 4, 0x100, 0x300, 8, 12, 0x500, 0x700}), 2, 1), ElementsAre(6, 0x400));
  // Each new row covers one and a half old ones: (0 + 30 / 2) / 1.5 = 10 and (30 / 2 + 90) / 1.5 =
  // 70.
  EXPECT_THAT(Stretched(DibOf(1, {0, 30, 90}), 1, 2), ElementsAre(10, 70));
  EXPECT_THAT(Stretched(DibOf(2, {0, 0xC8000064}), 4, 1), ElementsAre(0, 0x32000019, 0x9600004B, 0xC8000064));
}

TEST(Dib, BlendsByAlphaAndFindsHues) {
  CDib target = DibOf(1, {0x110000FF});
  DibOf(1, {0x33FF0000}).AlphaBlendTo(target, {}, {0, 0, 1, 1});
  // Alpha 0x33 is 51 / 255, one fifth: red becomes 0x33 and blue keeps four fifths, 0xCC. The
  // target's own alpha, 0x11, stays.
  EXPECT_EQ(target.GetPixel(0, 0), 0x113300CCu);
  EXPECT_EQ(RGBToHSV(255, 0, 0), (Hsv{0, 255, 255}));
  EXPECT_EQ(RGBToHSV(0, 100, 0), (Hsv{120, 255, 100}));
  // Saturation is 255 * (200 - 100) / 200 = 127.5, cut to 127.
  EXPECT_EQ(RGBToHSV(100, 100, 200), (Hsv{240, 127, 200}));
}

}  // namespace
}  // namespace maravel
