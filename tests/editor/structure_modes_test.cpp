// Placing, selecting and deleting structures and stations.

#include "editor/editor_rig.h"
#include "platform/formats/image_file.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/model/struct_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "support/ignored_drawing.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

// The tests here take the front of the scene's structure list to be the one built last, so an
// insertion at any other place would make them read the wrong model.
class StructureModesTest : public EditorTest {
 protected:
  // at(0) throws on a scene without structures, so something has to be built first. The reference
  // goes to whichever structure is newest at the call, so call it again after each build.
  static const CStruct& Newest() { return *CurrentScene->Structs().at(0); }

  // Builds with Enter, then takes the heading from the new model's direction. With x as the first
  // argument of atan2 the angle counts from the +z axis towards +x: a direction of (0, 0, 1) gives
  // 0 degrees and (1, 0, 0) gives 90.
  float BuildAndGetDegrees() {
    Tap(Key::Enter);
    return std::atan2(Newest().dir.x, Newest().dir.z) * 180 / kPi;
  }
};

TEST_F(StructureModesTest, ArrowsTurnTheModelInStepsOfTheSplit) {
  BeginBuilding(ModeId::BuildStruct);
  Tap(Key::Left);
  EXPECT_NEAR(BuildAndGetDegrees(), -1, 0.01f);
  // Frames 8 to 17 add ten steps to the one for the press, so eleven steps of one degree lead from
  // -1 to 10.
  Hold(Key::Right, 17);  // One step for the press, and one for each frame from the eighth.
  EXPECT_NEAR(BuildAndGetDegrees(), 10, 0.01f);
  SteerTo({0, 0, 50});
  Frame(10);
  Look("build_struct");

  ClickAt(Pointer.position, MouseButton::Right);
  // With 32 steps to the full turn, one step is 360 / 32 = 11.25 degrees.
  Click("32");
  BeginBuilding(ModeId::BuildStruct);
  // Step 6 lies at 67.5 degrees, and the next eighth of a turn below it is step 4, at 45 degrees.
  Tap(Key::LeftCtrl, Key::Left);  // From step 10 to 6, and on to the eighth of a turn below.
  EXPECT_NEAR(BuildAndGetDegrees(), 45, 0.01f);

  Undo();
  // Three models were built above, and undoing takes back just the last.
  EXPECT_EQ(CurrentScene->Structs().size(), 2u);
  ClickCloseBox(LanguageTexts.StructOption);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
}

TEST_F(StructureModesTest, AModelStandsOnTheGroundAndLeansWithItWhenAsked) {
  constexpr Vector3 kHillside{-103, 0, 427};
  Place(ModeId::BuildStruct, kHillside);
  Vector3 point = Newest().pos;
  const SurfacePoint ground = CurrentScene->SnapToSurface(point).value();
  // Without a real slope the test would prove nothing, as an upright model and a leaning one would
  // look alike. A normal with y below 0.999 leans by more than about 2.5 degrees.
  ASSERT_LT(ground.normal.y, 0.999f);
  EXPECT_NEAR(Newest().pos.y, ground.point.y, 0.01f);
  EXPECT_EQ(Newest().up, kAxisY);

  Enter(ModeId::BuildStruct);
  Click(LanguageTexts.FitGradient);
  Place(ModeId::BuildStruct, kHillside);
  EXPECT_NEAR(Distance(Newest().up, ground.normal), 0, 0.001f);
  // Leaning must not turn the model round: it still faces mostly along +z.
  EXPECT_GT(Newest().dir.z, 0.5f);
}

TEST_F(StructureModesTest, AModelGetsTheChosenAppearanceWhateverItsNeighboursHave) {
  CurrentStructPlugin = PluginsOf<CStructPlugin>().Find("House");
  // The value goes down from 2 to 1, so a second model that took over its neighbour's appearance
  // would show 2 and fail.
  for (const int kind : {2, 1}) {
    CurrentStructPlugin->chosenSwitchValues = {kind};
    Place(ModeId::BuildStruct, {30.0f * static_cast<float>(kind), 0, 0});
    EXPECT_EQ(Newest().state.switchValues.at(0), kind);
  }
}

TEST_F(StructureModesTest, EachModeSelectsAndDeletesOnlyItsOwnKind) {
  for (const float z : {-60.0f, 0.0f, 60.0f}) Place(ModeId::BuildStruct, {-50, 0, z});
  BeginBuilding(ModeId::BuildStation);
  SteerTo({20, 0, 0});
  Frame(10);
  Look("build_station");
  Tap(Key::Enter);
  Tap(Key::Escape);

  Enter(ModeId::EditStruct);
  View({-50, 0, 20}, 400);
  ClickWorld({-50, 2, 0});
  // The pointer rests on the model at z = 60 while the one at z = 0 is selected, so Delete has to
  // go by the selection and not by what is under the pointer.
  MoveTo(ScreenPosition({-50, 2, 60}));
  Look("edit_struct");
  Tap(Key::Delete);
  ASSERT_EQ(CurrentScene->Structs().size(), 2u);
  // The models left stand at z = -60 and 60; the one at 0 would fail this.
  for (const auto& structure : CurrentScene->Structs()) EXPECT_GT(std::abs(structure->pos.z), 50);
  DragOverAll();
  Tap(Key::Delete);
  EXPECT_TRUE(CurrentScene->Structs().empty());
  EXPECT_EQ(CurrentScene->Stations().size(), 1u);
  // Brings the two structures back, so that deleting the station below has something it could
  // wrongly take along.
  Undo();

  Enter(ModeId::EditStation);
  DragOverAll();
  Tap(Key::Delete);
  EXPECT_TRUE(CurrentScene->Stations().empty());
  EXPECT_EQ(CurrentScene->Structs().size(), 2u);
  EXPECT_NEAR(TrackLength(), 200, 0.1f) << "A station's track stays.";
}

}  // namespace
}  // namespace maravel

namespace maravel {
namespace {

// Works out the CRC-32 that ends each PNG chunk, one bit at a time from the lowest. The register
// starts with all bits set and is inverted at the end. The cast to unsigned char matters: a
// negative char would be widened with ones and spoil the upper 24 bits.
std::uint32_t Crc(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
  }
  return ~crc;
}

// Writes the lowest `bytes` bytes of the value, highest first, as PNG wants its numbers: 4 becomes
// 00 00 00 04.
std::string BigEndian(std::uint32_t value, int bytes = 4) {
  std::string text;
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) text += static_cast<char>(value >> shift);
  return text;
}

// The length counts the data alone, while the checksum covers the type as well. An empty chunk
// such as IEND therefore has length 0 but still a checksum over its four letters.
std::string Chunk(std::string_view type, const std::string& data) {
  const std::string body = std::string(type) + data;
  return BigEndian(static_cast<std::uint32_t>(data.size())) + body + BigEndian(Crc(body));
}

// A PNG of one colour, of 8-bit RGB or 16-bit RGBA, as painting programs write them; its rows are stored
// uncompressed.
std::string SolidPng(Color color, bool sixteenBitAlpha) {
  constexpr int kSide = 4;
  std::string row(1, '\0');  // No filter.
  for (int x = 0; x < kSide; ++x) {
    // The colour holds alpha in its top byte, but PNG wants red, green, blue and then alpha, so
    // the shift of 24 comes last and is left out for RGB.
    for (const int shift : {16, 8, 0, 24}) {
      if (shift == 24 && !sixteenBitAlpha) break;
      const char channel = static_cast<char>(color >> shift);
      row += channel;
      // Writing the byte twice widens it exactly to 16 bits: 0xFF becomes 0xFFFF, and 0x00 stays
      // 0.
      if (sixteenBitAlpha) row += channel;
    }
  }
  std::string pixels;
  for (int y = 0; y < kSide; ++y) pixels += row;
  // The Adler-32 checksum that closes a zlib stream: a sums the bytes, b sums the values of a, and
  // b goes into the upper half.
  std::uint32_t a = 1, b = 0;
  for (const char byte : pixels) {
    a = (a + static_cast<unsigned char>(byte)) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block gives its length and then the complement of it, both low byte first. For RGBA
  // the rows make 4 * (1 + 4 * 8) = 132 bytes, written as 84 00 7B FF. The 16 bits limit such a
  // block to 65535 bytes.
  const auto size = static_cast<std::uint16_t>(pixels.size());
  const std::string deflated = std::string("\x78\x01\x01", 3) + static_cast<char>(size) +
                               static_cast<char>(size >> 8) + static_cast<char>(~size) +
                               static_cast<char>(~size >> 8) + pixels + BigEndian(b << 16 | a);
  // The zeros are added as a counted string, because in a plain literal the first of them would
  // end the text.
  const std::string header = BigEndian(kSide) + BigEndian(kSide) +
                             (sixteenBitAlpha ? "\x10\x06" : "\x08\x02") + std::string(3, '\0');
  return "\x89PNG\r\n\x1A\n" + Chunk("IHDR", header) + Chunk("IDAT", deflated) + Chunk("IEND", "");
}

// Lying flat, two metres square, with vertex colours such as exporters write.
std::string FlatSquare(std::string_view vertexColor, std::string_view diffuse, std::string_view texture) {
  std::string colors;
  for (int i = 0; i < 4; ++i) colors += Format("%s%d;%s;", i ? ", " : "", i, vertexColor);
  // The two faces share their corners in opposite order, so the square can be seen from above and
  // from below. An empty texture name leaves the TextureFilename entry out altogether.
  return Format(
      "xof 0303txt 0032\nMesh { 4; -1;0;1;, 1;0;1;, 1;0;-1;, -1;0;-1;; 2; 4;0,1,2,3;, 4;3,2,1,0;;"
      " MeshTextureCoords { 4; 0;0;, 1;0;, 1;1;, 0;1;; } MeshVertexColors { 4; %s; }"
      " MeshMaterialList { 1; 2; 0,0;; Material { %s;; 0; 0;0;0;; 0;0;0;; %s } } }\n",
      colors, diffuse, texture.empty() ? "" : Format("TextureFilename { \"%s\"; }", texture));
}

class StationPreviewTest : public testing::Test, public Modeller {};

// The preview draws what will be built: not in the colours of the vertices, where the scene takes those of
// the materials, and so not transparent where an exporter left them transparent.
TEST_F(StationPreviewTest, ShowsTexturedPartsAndTheColoursThatWillBeBuilt) {
  directory.Write("Station/Halt/Station2.txt", R"(
PluginHeader{ MaravelVersion = 2.13; PluginType = Station; PluginName = "Halt"; PluginAuthor = "Me"; }
StationInfo{}
Platform{ Coord = 0, 0.65, -20; Coord = 0, 0.65, 20; }
PrimaryAssembly{
  Object3D "Deck"{ ModelFileName = "Deck.x"; ModelScale = 3; Joint3D "_LOCAL"{ AttachCoord = (5, 1, -8); } }
  Object3D "Deck16"{ ModelFileName = "Deck16.x"; ModelScale = 3; Joint3D "_LOCAL"{ AttachCoord = (5, 1, 0); } }
  Object3D "Roof"{ ModelFileName = "Roof.x"; ModelScale = 3; Joint3D "_LOCAL"{ AttachCoord = (-5, 1, -8); } }
}
)");
  constexpr Color kMagenta = 0xFFFF00FF;
  directory.Write("Station/Halt/Deck.x", FlatSquare("0;0;0;0", "1;1;1;1", "Deck.png"));
  directory.Write("Station/Halt/Deck.png", SolidPng(kMagenta, false));
  directory.Write("Station/Halt/Deck16.x", FlatSquare("0;0;0;0", "1;1;1;1", "Deck16.png"));
  directory.Write("Station/Halt/Deck16.png", SolidPng(kMagenta, true));
  directory.Write("Station/Halt/Roof.x", FlatSquare("0;0;1;1", "0.6;0.6;0.6;1", ""));
  // The plugin and its models are written before the start, so that the station can be found by
  // name afterwards.
  Start();
  CurrentStationPlugin = PluginsOf<CStationPlugin>().Find("Halt");
  BeginBuilding(ModeId::BuildStation);
  SteerTo({0, 0, 0});
  GetCamera()->dist = 40;
  // Drawing is switched on for this one picture only, as its pixels are what the test examines.
  IgnoreDrawing(false);
  const Image picture = Picture("station_preview");
  IgnoreDrawing();
  const auto at = [&](Vector3 point) {
    const Point pixel = ScreenPosition(point);
    return picture.At(pixel.x, pixel.y);
  };
  // Both textures are magenta while the vertices are black with zero alpha. Red and blue clearly
  // above green thus show that the texture was drawn and the vertex colours were not; the margin
  // leaves room for lighting.
  for (const Vector3 deck : {Vector3{5, 1, -8}, Vector3{5, 1, 0}}) {
    const ColorF seen = ToColorF(at(deck));
    EXPECT_GT(seen.r - seen.g, 0.15f) << Format("%08X", at(deck));
    EXPECT_GT(seen.b - seen.g, 0.15f) << Format("%08X", at(deck));
  }
  // The roof's vertices are blue and its material is grey, so nearly equal red and blue mean that
  // the material won.
  const ColorF roof = ToColorF(at({-5, 1, -8}));
  EXPECT_LT(std::abs(roof.b - roof.r), 0.1f) << Format("%08X", at({-5, 1, -8}));
}

}  // namespace
}  // namespace maravel
