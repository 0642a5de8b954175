/*
 * Checks a skin plugin by what it paints and by the global markers it lends. StockSkinWith swaps
 * the body of one block in the stock definition, so a test spells out only the keys it is about.
 * The rig opens the resulting text as a plugin, and the tests then read a pixel back or look at
 * SkinMarkers, which must be empty again once the skin is gone.
 */
#include <gmock/gmock.h>

#include "platform/formats/image_file.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/skin_plugin.h"
#include "support/definition_rig.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

// The block must exist, start a line and hold no inner braces, because the replacement ends at the
// first closing brace after it.
std::string StockSkinWith(std::string_view block, const std::string& content) {
  std::string text = ReadFile(DataDirectory() / "Skin/Basic_Azure/Skin2.txt").value();
  const std::size_t start = text.find('{', text.find("\n" + std::string(block))) + 1;
  return text.replace(start, text.find('}', start) - start, content);
}

TEST(Skin, PaintsItsBackground) {
  const OffscreenDevice device;
  DefinitionRig rig;
  Image stripes(2, 2);
  stripes.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, kWhite};
  rig.Write("Paper.png", EncodePng(stripes));
  const std::string wallpaper = R"(UseWallpaper = yes; TexFileName = "Paper.png"; ImageSize = )";

  // The pixel read is 112, 112. Tiled at 64 by 64, that is 48 into the second tile, on the white
  // fourth texel. Without full, colours come out at an eighth: 0xFF as 0x20, 0x80 as 0x10.
  const struct {
    std::string keys;
    bool full;
    Color expected;
  } cases[] = {
      {"UseWallpaper = no; BackgroundColor = #FFFF8000;", true, 0xFFFF8000},
      {"UseWallpaper = no; BackgroundColor = #FFFF8000;", false, 0xFF201000},
      {wallpaper + "-1, -1;", true, 0xFFFF0000},
      {wallpaper + "64, 64;", true, kWhite},
      {wallpaper + "64, 64;", false, 0xFF202020},
      {wallpaper + "64, 0;", true, 0xFF00FF00},
  };
  Device->Change({.lighting = false, .depthTest = false, .filter = Filter::Point});
  for (const auto& [keys, full, expected] : cases) {
    rig.Open<CSkinPlugin>(StockSkinWith("Background", keys), Edition::Second)->DrawBackground(full);
    EXPECT_EQ(ReadPixel(64 + 48, 64 + 48), expected) << keys;
  }
}

TEST(Skin, LendsItsMarkersWhileItIsCurrent) {
  {
    DefinitionRig rig;
    const std::string models = R"(ArrowModelFileName = "Box.x"; ArrowModelScale = 1; LinkModelFileName = "";
      LinkModelScale = 2; SegmentModelFileName = ""; SegmentModelScale = 3; CompassModelFileName = "", "Box.x";
      CompassModelScale = 4, 5; WindDirModelFileName = ""; WindDirModelScale = 6;)";
    CSkinPlugin* const skin = rig.Open<CSkinPlugin>(StockSkinWith("Model", models), Edition::Second);
    skin->Select();
    skin->ScaleModels(10);
    // Selecting again must neither undo the scaling nor repeat it: the compass stays at 5 * 10 and
    // the wind at 6 * 10, while the segment keeps its 3.
    skin->Select();
    EXPECT_TRUE(SkinMarkers.arrow.GetMesh() && SkinMarkers.compass[1].GetMesh());
    EXPECT_EQ(SkinMarkers.segment.GetScale(), 3);
    EXPECT_EQ(SkinMarkers.compass[1].GetScale(), 50);
    EXPECT_EQ(SkinMarkers.windDirection.GetScale(), 60);
    EXPECT_EQ(CurrentStyle().interface.atlas.fileName.empty(), false);

    EXPECT_THAT(FatalMessageOf([&] { rig.Open<CSkinPlugin>(StockSkinWith("Model", ""), Edition::Second); }),
                testing::HasSubstr("Skin <Test>"));
  }
  EXPECT_FALSE(CurrentSkin || SkinMarkers.arrow.GetMesh());
}

}  // namespace
}  // namespace maravel
