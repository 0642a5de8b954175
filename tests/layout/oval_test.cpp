// A whole layout with one of everything: built, drawn, saved and loaded.

#include <gmock/gmock.h>

#include <sstream>

#include "foundation/core/scoped_value.h"
#include "foundation/device/device.h"
#include "foundation/draw/view.h"
#include "layout/simulation_settings.h"
#include "layout/view/ground_grid.h"
#include "layout/view/helpers_3d.h"
#include "support/layout_builder.h"
#include "support/offscreen_device.h"
#include "ui/map_overlay.h"

namespace maravel {
namespace {

// The ring's straights lie at these two x values and its corners at plus and minus kHalfLength
// along z; the eastern side climbs to kDeckHeight.
constexpr float kWest = -300, kEast = -60, kHalfLength = 290, kDeckHeight = 8;

// Builds the same layout afresh for each test: a station in a closed double-track ring, a branch
// that leads by a warp into a second scene, and a few structures.
class OvalTest : public testing::Test {
 protected:
  OvalTest() {
    ApplyTextureFilter();
    LayRing(builder.AddStation("QP02", {{kWest, 0, 0}}));
    LayBranchIntoAnotherScene();
    builder.AddStruct("Church", {{-230, 0, 40}});
    builder.AddStruct("House", {{-250, 0, -30}, kAxisX});
    CurrentScene->RebuildModels();
  }

  // Double track from the station's north end, over a viaduct in the east, to its south end.
  void LayRing(CStation& station) {
    // The two tracks run opposite ways: the north end is end 1 of east but end 0 of west. West is
    // named first both here and where the ring closes, so each track comes back to its own other
    // end.
    CRailWay &east = *station.Platforms()[0].RailWays()[0], &west = *station.Platforms()[1].RailWays()[0];
    // The options stay in the builder until they are replaced, so they have to be set before the
    // Lay call that they are meant for.
    builder.options = LayoutBuilder::Electrified(2);
    const LaidTracks north =
        builder.Lay({west.EndNode(0), east.EndNode(1)},
                    {{kWest, 0, kHalfLength}, {kEast, 4, kHalfLength}, {kEast, kDeckHeight, 90}});
    builder.options = LayoutBuilder::Viaduct(2);
    const LaidTracks deck = builder.Lay(EndsOf(north), {{kEast, kDeckHeight, -90}});
    builder.options = LayoutBuilder::Electrified(2);
    builder.Lay(EndsOf(deck), {{kEast, 4, -kHalfLength}, {kWest, 0, -kHalfLength}},
                {west.EndNode(1), east.EndNode(0)});
  }

  // The branch leaves the western track inside the station, which makes the ring's one point. The
  // second scene must be current while its siding is laid, so home is remembered first and made
  // current again at the end, together with its camera.
  void LayBranchIntoAnotherScene() {
    builder.options = LayoutBuilder::PlainTrack();
    CScene& home = *CurrentScene;
    const LaidTracks branch =
        builder.Lay({builder.NodeAt({kWest - 2, 0, 70}, kAxisZ)}, {{kWest - 2, 0, 130}, {-380, 0, 220}});
    builder.AddScene("Yard");
    const LaidTracks siding = builder.Lay({{0, 0, 0}, {0, 0, 200}});
    builder.Layout().Warps().Connect(branch.at(0).back()->EndNode(1), siding.at(0).front()->EndNode(0));
    home.MakeCurrent(ActivateCamera::Yes);
  }

  // Where the next stretch takes over: end 1 of the last rail way on each track. It needs two
  // tracks with at least one rail way each, and keeps their order so that the tracks don't cross.
  static LayoutBuilder::Nodes EndsOf(const LaidTracks& tracks) {
    return {tracks.at(0).back()->EndNode(1), tracks.at(1).back()->EndNode(1)};
  }

  // Takes head and pitch in degrees. The view is updated before drawing, and the overlay comes
  // after the scene but before the frame ends, so that it lies on top and is in the saved picture.
  Image Photograph(
      std::string_view name, Vector3 focus, float head, float pitch, float distance,
      const std::function<void()>& overlay = [] {}) {
    CurrentCamera->Reset(Radians(head), Radians(pitch), distance);
    CurrentCamera->focus = focus;
    CurrentCamera->UpdateView(PreviewLight::No);
    builder.Layout().Draw(true);
    overlay();
    EndFrame();
    SaveFrame(name);
    return ReadFrame();
  }

  // Declared before the builder, so the device exists before anything is built and is destroyed
  // after it.
  OffscreenDevice device{{1024, 640}};
  LayoutBuilder builder;
};

// Projects through the current view and reads the frame last drawn, so it belongs after a
// Photograph call and before the camera moves again.
Color PixelAt(Vector3 point) {
  const ScreenPosition at = WorldToScreen(point);
  return ReadPixel(RoundToInt(at.x), RoundToInt(at.y));
}

// Green must lead both other channels by more than 10: red 80, green 100, blue 60 is grass, but
// with red 95 it is not.
bool IsGrass(Color color) {
  return GreenOf(color) > RedOf(color) + 10 && GreenOf(color) > BlueOf(color) + 10;
}

// Numbers may differ by their rounding, and lines that begin with one of the keys in any way.
void ExpectSameText(const std::string& first, const std::string& second,
                    std::vector<std::string_view> exempt) {
  std::istringstream a(first), b(second);
  std::string lineA, lineB;
  while (std::getline(a, lineA)) {
    ASSERT_TRUE(std::getline(b, lineB));
    const auto begins = [&](std::string_view key) {
      // Only tabs may stand before the key, so a key further along in a line exempts nothing.
      return lineA.find(key) == lineA.find_first_not_of('\t');
    };
    if (lineA == lineB || std::ranges::any_of(exempt, begins)) continue;
    const char *x = lineA.c_str(), *y = lineB.c_str();
    // Lines that differ must hold a decimal point; a changed whole number in a line without one is
    // an error, not rounding.
    ASSERT_NE(lineA.find('.'), lineA.npos) << lineA << lineB;
    while (*x || *y) {
      if (std::isdigit(*x) || *x == '-') {
        // Each strtod moves its own pointer past the number it read, so 0.5 and 0.50001 count as
        // equal although their lengths differ.
        ASSERT_NEAR(std::strtod(x, const_cast<char**>(&x)), std::strtod(y, const_cast<char**>(&y)), 1e-4)
            << lineA;
      } else {
        // At the end of one line its null meets a character of the other and fails, so neither
        // pointer runs past its text.
        ASSERT_EQ(*x++, *y++) << lineA << lineB;
      }
    }
  }
  EXPECT_FALSE(std::getline(b, lineB));
}

TEST_F(OvalTest, IsClosedAndStandsInTheScene) {
  EXPECT_EQ(builder.LinkFault(), "");
  int points = 0, openEnds = 0;
  for (const CRailConnector& connector : builder.Track().Connectors()) {
    // Takes side 1 when side 0 has no links, so that a connector at the end of a track still
    // yields its rail way.
    const CRailWay* const way = connector.Slot(connector.LinkCount(0) == 0, 0).railWay;
    points += connector.IsPoint();
    openEnds += connector.LinkCount() == 1 && !way->IsMultiTrackDummy();
  }
  EXPECT_EQ(points, 1);
  // The branch's far end must not count as open, since the warp links it to the siding.
  EXPECT_EQ(openEnds, 0);
  EXPECT_GT(builder.Track().Piers().size(), 4u);

  const ScopedValue shadows(CurrentSettings.shadow, true);
  Photograph("oval_viaduct", {kEast, 5, 0}, 150, 12, 70);
  EXPECT_FALSE(IsGrass(PixelAt({kEast, kDeckHeight, 0})));
  Photograph("oval_station", {kWest, 0, 45}, -70, 22, 75);
  EXPECT_FALSE(IsGrass(PixelAt({kWest + 2, 0.3f, 60})));
  // The counterpart to the checks above: open ground beside the station does read as grass, so
  // their result means something.
  EXPECT_TRUE(IsGrass(PixelAt({kWest - 25, 0, 60})));

  const ScopedValue map(CurrentSettings.showMap, true);
  Photograph("oval_whole", {-190, 0, 0}, 0, 50, 560, FlushMapOverlay);
}

TEST_F(OvalTest, ShowsTheEditorsOverlays) {
  const Vector3 cursor{kWest - 33, 0, 12};
  Photograph("oval_overlays", cursor, 35, 40, 90, [&] {
    CPlacedModel::DrawHighlight(CurrentScene->Stations()[0]->state.frames[0]);
    DrawCursorOverlay(cursor);
    DrawMarkerOverlay(cursor);
    DrawScreenBox(cursor, 0xFF00FFFF, 5);
    // It begins behind the eye, and so comes in from the bottom of the screen.
    DrawProjectedSegment({kWest - 400, 0, -240}, cursor + kAxisX * 10, 0xFFFF00FF);
    CurrentCamera->SetMode(CameraMode::Heading);
    CurrentCamera->DrawInfo(true);
  });
  // The camera looks at the cursor, which therefore falls on the middle of the 1024 by 640 frame,
  // at (512, 320). A box reaching 5 pixels each way has its left edge at x = 507, and y = 317 lies
  // on that edge between the corners.
  EXPECT_EQ(ReadPixel(512 - 5, 320 - 3), 0xFF00FFFF);
  EXPECT_GT(CountPixels(ReadFrame(), 0xFFFF00FF), 300);
}

TEST_F(OvalTest, ComesBackAsItWasSaved) {
  const ScopedValue realTime(CurrentSimulation.dayLength, 9);
  builder.Layout().Step(1);
  const Image before = Photograph("oval_saved", {kEast, 5, 80}, 120, 20, 90);
  const std::string saved = LayoutToText(builder.Layout());

  ASSERT_FALSE(builder.Reload(saved));
  // The exempt lines hold the clock and a count as they stood one step after noon. The keys are
  // looked for in the saved text, so the loaded one may have other values there.
  ExpectSameText(saved, LayoutToText(builder.Layout()), {"Date = \"", "Time = 12, 0, 0, 1;", "Count = 1;"});

  const Image after = Photograph("oval_loaded", {kEast, 5, 80}, 120, 20, 90);
  int changed = 0;
  for (std::size_t i = 0; i < before.pixels.size(); ++i)
    changed += ColorDistance(before.pixels[i], after.pixels[i]) > 16;
  EXPECT_LT(changed, 200);
}

}  // namespace
}  // namespace maravel
