/*
 * Checks that a skin's look loads and lets go of its textures, and which short lists its reader
 * accepts. The second test edits the stock file in memory through ReadChanged, with one
 * replacement for each case.
 */
#include "ui/skin_style.h"

#include <gtest/gtest.h>

#include "foundation/data/data_reader.h"
#include "support/files.h"
#include "support/interface.h"

namespace maravel {
namespace {

// Reads the stock look with the first `from` changed to `to`.
void ReadChanged(SkinStyle& style, std::string_view from, std::string_view to) {
  std::string text = ReadFile(DataDirectory() / "Skin/Basic_Azure/Skin2.txt").value();
  // `from` must occur in the file, or replace throws std::out_of_range instead of the error under
  // test.
  text.replace(text.find(from), from.size(), to);
  DataReader in(text.c_str() + text.find("NormalCursor{"));
  style.ReadLook(in);
}

TEST(SkinStyleTest, LoadsWithoutADeviceAndIsForgottenWithItsSkin) {
  {
    SkinStyle style;
    LoadStockStyle(style);
    style.Use();
    EXPECT_EQ(&CurrentStyle(), &style);
    EXPECT_TRUE(style.interface.atlas.texture && style.frame.icons.back().texture &&
                style.background.wallpaper.texture);
  }
  // With the style destroyed, CurrentStyle has to answer with one that holds no texture.
  EXPECT_EQ(CurrentStyle().interface.atlas.texture, nullptr);
  PlaySkinSound(SkinSound::Error);
}

TEST(SkinStyleTest, OnlyCornerColoursMayBeFewerThanTheirCount) {
  SkinStyle style;
  ReadChanged(style, "EditBaseColor = #FFFFFFFF", "EditBaseColor = #00000001, #00000002");
  // The last colour given fills the remaining corners, so 1, 2 is read as 1, 2, 2, 2.
  EXPECT_EQ(style.editCtrl.editBaseColor, (CornerColors{1, 2, 2, 2}));
  EXPECT_THROW(ReadChanged(style, "\"IconsTrack.png\",", ""), CSynErr);
  EXPECT_THROW(ReadChanged(style, "ConvertClauseColor = #FF7799BB,", "ConvertClauseColor ="), CSynErr);
}

}  // namespace
}  // namespace maravel
