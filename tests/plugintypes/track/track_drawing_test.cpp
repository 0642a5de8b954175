// What the track parts put on the screen: buffers, interval models, shadows and the previews.
#include "foundation/draw/view.h"
#include "part_texts.h"
#include "plugin/objects/shadow_pass.h"
#include "plugin/world.h"
#include "plugintypes/track/railway_options.h"
#include "plugintypes/track/track_preview.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

using testing::ElementsAre;

constexpr Color kSky = 0xFF90B8E0;
constexpr Color kGrass = 0xFF60904C;

class TrackDrawing : public testing::Test {
 protected:
  // These globals outlast a test, so they are put back here, even after a test that stopped
  // midway.
  ~TrackDrawing() override {
    ShadowPassActive = false;
    CurrentRailwayOptions = {};
  }

  // Sets up the view, light and states of a new frame. The world matrix goes back to identity
  // because drawing a model leaves its own there, which some tests read.
  static void Begin(Vector3 eye, Vector3 target, Vector3 up = kAxisY) {
    LookAt(eye, target, up);
    SetSunLight({0.5f, -1, 0.4f}, {1, 1, 1, 1});
    SetDefaultRenderStates();
    ApplyTextureFilter();
    BeginFrame(kSky);
    Device->SetWorld(IdentityMatrix);
  }
  // Looks straight down, where y cannot serve as the up direction; z points up in the picture
  // instead.
  static void BeginFromAbove(Vector3 target, float height = 40) {
    Begin(target + kAxisY * height, target, kAxisZ);
  }

  // Unlit and untextured, so that grass outside a shadow reads back as exactly kGrass.
  static void DrawGrass(float y) {
    const ScopedState unlit(*Device, {.lighting = false});
    Device->SetTexture(nullptr);
    FillQuad3D({-900, y, 900}, {900, y, 900}, {900, y, -900}, {-900, y, -900}, kGrass);
  }

  // Projects through the view set last, so the frame must have been drawn with that view and the
  // point must lie inside it.
  static Color ColorAt(Vector3 point) {
    const ScreenPosition at = WorldToScreen(point);
    return ReadPixel(RoundToInt(at.x), RoundToInt(at.y));
  }
  static bool Shows(Vector3 point) { return ColorAt(point) != kSky; }

  // The whole metres of z from `from` to `to` at which something shows.
  static std::vector<int> ShownAlong(float x, float y, int from, int to) {
    std::vector<int> shown;
    for (int z = from; z <= to; ++z) {
      if (Shows({x, y, static_cast<float>(z)})) shown.push_back(z);
    }
    return shown;
  }

  // The sweeps have to stand between the release and the restore, and the buffers then hold these
  // pieces alone. No starts at all is a valid case and leaves them empty.
  static void Rebuild(CProfilePlugin& plugin, std::initializer_list<Vector3> starts) {
    ReleaseProfileBuffers();
    for (const Vector3 start : starts) {
      TrackPiece piece = TrackPiece::Straight(start, 10);
      plugin.SweepPiece(piece, SweepMode::Build);
    }
    RestoreProfileBuffers();
  }

  OffscreenDevice device_{{800, 600}};
  TrackPartRig rig_;
};

TEST_F(TrackDrawing, TheBuffersShowTheLastSweepOnly) {
  CTiePlugin& tie = rig_.LoadPart<CTiePlugin>(kFlatTie + kStrip);
  // The strip is 2 m wide, so the three pieces cover x from 1 to 3, 5 to 7 and 9 to 11, with gaps
  // between them.
  const Vector3 a{2, 0, 0}, b{6, 0, 0}, c{10, 0, 0};
  const auto shownAfter = [&](std::initializer_list<Vector3> starts) {
    Rebuild(tie, starts);
    BeginFromAbove(b);
    DrawProfileBuffers();
    return std::array{Shows(a + kAxisZ), Shows(b + kAxisZ), Shows(c + kAxisZ)};
  };
  EXPECT_THAT(shownAfter({a, b}), ElementsAre(true, true, false));
  EXPECT_THAT(shownAfter({a, b}), ElementsAre(true, true, false));
  EXPECT_THAT(shownAfter({a, b, c}), ElementsAre(true, true, true));
  EXPECT_THAT(shownAfter({a, c}), ElementsAre(true, false, true));
  EXPECT_THAT(shownAfter({a}), ElementsAre(true, false, false));
  EXPECT_THAT(shownAfter({}), ElementsAre(false, false, false));
}

TEST_F(TrackDrawing, WhatIsOutOfViewIsSkippedButNotWhatReachesIn) {
  CTiePlugin& tie = rig_.LoadPart<CTiePlugin>(kFlatTie + R"(Profile{ Material{ UseTexture = no; }
      Face{ Vertex{ Coord = (-300, 0); } Vertex{ Coord = (0, 0); } } })");
  // The face reaches 300 m to one side, so the piece at 299 spans x from -1 to 299 and enters the
  // view though its own line is far outside. The other two lie wholly outside, hence the single
  // draw call.
  Rebuild(tie, {{299, 0, 0}, {-500, 0, 0}, {0, 0, 500}});
  BeginFromAbove({});
  const std::size_t before = Device->DrawCallCount();
  DrawProfileBuffers();
  EXPECT_TRUE(Shows({0, 0, 5}));
  EXPECT_EQ(Device->DrawCallCount() - before, 1u);

  const TrackStack stack{
      .tie = &rig_.LoadPart<CTiePlugin>(
          kFlatTie + R"(Interval{ ModelFileName = "Box.x"; ModelScale = 100; Interval = 5; })")};
  // At 60 m the models, scaled by 100, are large enough to reach into view; at 600 m they are not.
  EXPECT_TRUE(stack.MayShowAlong(Box::Around({60, 0, 0})));
  EXPECT_FALSE(stack.MayShowAlong(Box::Around({600, 0, 0})));
  // Something out of view can still throw its shadow into it, so nothing may be skipped during the
  // pass.
  ShadowPassActive = true;
  EXPECT_TRUE(stack.MayShowAlong(Box::Around({600, 0, 0})));
}

TEST_F(TrackDrawing, IntervalModelsKeepTheirSpacingAcrossPiecesSeenOrNot) {
  // With from at 0, the track runs from 0 to 16 m in pieces of 4 m, so an interval of 10 has to
  // carry on across their ends: offset 3 gives 3 and 13, offset -5 gives 5 and 15. From -200,
  // steps of 7 starting at -197 reach -1, 6 and 13. Intervals of zero or less draw nothing. An
  // offset of -100005 is 10001 steps of 10 before 5.
  const struct {
    std::string models;
    float from;
    std::vector<int> shown;
  } cases[] = {
      {BoxEvery(10, 3), 0, {3, 13}},
      {BoxEvery(10, -5), 0, {5, 15}},
      {BoxEvery(7, 3), -200, {-1, 6, 13}},
      {BoxEvery(0) + BoxEvery(-1) + BoxEvery(8), 0, {0, 8}},
      // Far behind the track, as counted, not as stepped through.
      {BoxEvery(10, -100005), 0, {5, 15}},
      {BoxEvery(2, -1e30f), 0, {0, 2, 4, 6, 8, 10, 12, 14}},
      {BoxEvery(0.25f, -100000), 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
  };
  for (const auto& [models, from, shown] : cases) {
    CTiePlugin& tie = rig_.LoadPart<CTiePlugin>(kFlatTie + models);
    BeginFromAbove({0, 0, 5}, 100);
    for (float z = from; z < 16; z += 4) {
      TrackPiece piece = TrackPiece::Straight({0, -0.5f, z}, 4);
      tie.DrawIntervalModels(piece);
    }
    // The end of the track is left out: an interval of 8 puts nothing at 16. With 0.25 the model
    // at 15.75 is wide enough to show there.
    EXPECT_EQ(ShownAlong(0, 0, -6, 18), shown) << models;
  }
}

TEST_F(TrackDrawing, IntervalModelsLeanWithTheCantUnlessTheyIgnoreIt) {
  for (const bool ignore : {false, true}) {
    CTiePlugin& tie = rig_.LoadPart<CTiePlugin>(
        kFlatTie +
        Format(R"(Interval{ IgnoreCant = %s; ModelFileName = "Box.x"; ModelScale = 2; Interval = 9; })",
               ignore ? "yes" : "no"));
    BeginFromAbove({});
    TrackPiece piece = CurvePiece({}, 100, Radians(30), 0, 4);
    tie.DrawIntervalModels(piece);
    // Row 1 is the up axis of the model drawn last, 2 long from the scale. A cant of 30 degrees
    // turns it to 2 sin 30 = 1 and 2 cos 30 = 1.732. An interval of 9 puts just one model on this
    // 4 m piece.
    EXPECT_THAT(Device->World().Row(1), IsAt(ignore ? 0 : 1, ignore ? 2 : 1.732, 0));
  }
}

TEST_F(TrackDrawing, AHighlightReplacesEveryColour) {
  // Black diffuse and full red emission give pure red however the light falls, so the colours can
  // be compared exactly.
  constexpr Material kRed{.diffuse = {0, 0, 0, 1}, .emissive = {1, 0, 0, 1}};
  CTiePlugin& tie = rig_.LoadPart<CTiePlugin>(kFlatTie + kStrip + BoxEvery(9));
  BeginFromAbove({});
  Device->Change({.diffuseSource = ColorSource::Material, .ambientSource = ColorSource::Material});
  Device->SetMaterial(kRed);
  TrackPiece piece = TrackPiece::Straight({}, 4);
  tie.SweepPiece(piece, SweepMode::Highlight);
  tie.DrawIntervalModels(piece, {}, &kRed);
  // This point lies on the swept strip, clear of the box at the start, which the next line checks.
  EXPECT_EQ(ColorAt({0, 0, 3}), 0xFFFF0000);
  EXPECT_EQ(ColorAt({0, 0.5f, 0}), 0xFFFF0000);
}

TEST_F(TrackDrawing, APiersModelsGrowWithItsTaper) {
  const std::string info = "Interval = 20; BuildMinAlt = 0; TaperX = 0.1; TaperZ = 0.1;";
  BeginFromAbove({});
  CPierPlugin& down = rig_.LoadPart<CPierPlugin>(PierText(info) + BoxEvery(2));
  // Each step and each model is 1 + 0.1 * 2 = 1.2 times the one before, so the fourth model has a
  // scale of 1.728. The next depth, 10.736, is past the shaft's 10. Row 3 is the position of the
  // model drawn last, and its z axis points down the shaft.
  down.DrawShaftModels(down.MakeShaft({}, 10, kAxisZ));  // At depths of 0, 2, 4.4 and 7.28.
  EXPECT_THAT(Device->World().Row(3), IsAt(0, -7.28, 0));
  EXPECT_THAT(Device->World().Row(0), IsAt(1.728, 0, 0));
  EXPECT_THAT(Device->World().Row(2), IsAt(0, -1.728, 0));

  // From behind the shaft, steps of 2, 2.4 and 2.88 before it, then at 0, 3.456 and 7.6032 on it.
  CPierPlugin& behind = rig_.LoadPart<CPierPlugin>(PierText(info) + BoxEvery(2, -7.28f));
  behind.DrawShaftModels(behind.MakeShaft({}, 10, kAxisZ));
  EXPECT_THAT(Device->World().Row(3), IsAt(0, -7.6032, 0));
  // The growth counts from the offset, not from the top of the shaft: five steps have passed, and
  // 1.2 to the fifth is 2.48832.
  EXPECT_THAT(Device->World().Row(2), IsAt(0, -2.48832, 0));
  // Each step grows by the taper times its length, so 131 km behind, the steps reach the shaft twice as long.
  CPierPlugin& far =
      rig_.LoadPart<CPierPlugin>(PierText("Interval = 20; BuildMinAlt = 0; TaperZ = 0.00000762939453125;") +
                                 BoxEvery(0.015625f, -131072));
  far.DrawShaftModels(far.MakeShaft({}, 10, kAxisZ));
  // The scale is 1 plus the taper times the distance gone, here about 1 + 131072 / 131072 = 2.
  // Steps are then 0.03125 long, so the last model stands within that of the end at 10, the range
  // which the tolerance below spans.
  EXPECT_THAT(Device->World().Row(2), IsAt(0, -2, 0));
  EXPECT_NEAR(Device->World().Row(3).y, -9.985f, 0.016f);

  // Upward the first step is twice the interval, and here the second would be negative.
  CPierPlugin& up = rig_.LoadPart<CPierPlugin>(PierText("Direction = Up; " + info) + BoxEvery(30, -55));
  up.DrawShaftModels(up.MakeShaft({}, 10, kAxisZ));
  // -55 plus twice 30 is 5, the middle of the 10 m shaft.
  EXPECT_THAT(Device->World().Row(3), IsAt(0, -5, 0));
}

TEST_F(TrackDrawing, ARunCastsOneClosedShadow) {
  const ScopedValue shadows(CurrentSettings.shadow, true);
  CTiePlugin& tie = rig_.LoadPart<CTiePlugin>(kFlatTie + R"(Profile{ Material{ UseTexture = no; }
      Face{ Vertex{ Coord = (-1, 0); } Vertex{ Coord = (0, 0); } Vertex{ Coord = (1, 0); } } })");
  BeginFromAbove({});
  DrawGrass(0);
  BeginShadowPass(0x80000000);
  // The sun throws it 5 m along x and 4 m along z. The third piece lies upside down, and casts nothing.
  for (int i = 0; i < 3; ++i) {
    TrackPiece piece = TrackPiece::Straight({-5, 10, 4.0f * i - 4}, 4);
    if (i == 2) piece.end.canted.right = -kAxisX, piece.end.canted.position.z = 0;
    // The flags mark where the run begins and ends, which is where the volume is closed; the joint
    // between two pieces must add no face.
    tie.DrawIntervalModels(piece, {.first = i == 0, .last = i == 2});
  }
  EXPECT_EQ(SceneShadowVolume.TriangleCount(), 2 * 2 + 2 * 2);  // The sides of two pieces, and two ends.
  EndShadowPass();
  // The two strips lie 10 m up at x from -6 to -4 and z from -4 to 4, so their shadow covers x
  // from -1 to 1 and z from 0 to 8. The points are taken inside it and then outside.
  for (const float z : {0.5f, 4.0f, 7.5f}) EXPECT_NE(ColorAt({0, 0, z}), kGrass);
  for (const Vector3 lit : {Vector3{0, 0, -0.5f}, {0, 0, 8.5f}, {1.5f, 0, 4}, {-1.5f, 0, 4}, {-4, 0, 0}}) {
    EXPECT_EQ(ColorAt(lit), kGrass);
  }
}

TEST_F(TrackDrawing, ThePreviewsFollowTheTrackOptions) {
  const auto drawAll = [] {
    BeginFromAbove({}, 60);
    DrawTrackPreview();
    DrawPierPreview();
    DrawLinePolePreview();
  };
  const auto shownAcross = [](float y, float z) {
    std::vector<int> shown;
    for (int x = -8; x <= 8; x += 2) {
      if (Shows({static_cast<float>(x), y, z})) shown.push_back(x);
    }
    return shown;
  };
  const auto selectLine = [&](std::string_view maxInterval) {
    const std::string info =
        "LineInfo{ TrolleyAlt = 0; Height = 0; MaxInterval = " + std::string(maxInterval);
    rig_.LoadPart<CLinePlugin>(info + "; MaxDeflection = 1; }" + kStrip).Select();
  };
  const auto selectPole = [&](const std::string& info) {
    rig_.LoadPart<CPolePlugin>("PoleInfo{" + info + R"(} Model{ ModelFileName = "Box.x"; ModelScale = 1; })")
        .Select();
  };
  // Three tracks 6 m apart, hence -6, 0 and 6 for parts that name no track count of their own.
  CurrentRailwayOptions = {.multiTrack = true, .typed = {3, 6}};

  rig_.LoadPart<CGirderPlugin>("GirderInfo{ Height = 0; }" + kStrip).Select();
  drawAll();
  EXPECT_THAT(shownAcross(0, 5), ElementsAre(-6, 0, 6));
  // This girder names two tracks of its own, so it is not repeated for the three in the options
  // and stands once, in the middle.
  rig_.LoadPart<CGirderPlugin>("GirderInfo{ Height = 0; TrackNum = 2; TrackInterval = 4; }" + kStrip)
      .Select();
  drawAll();
  EXPECT_THAT(shownAcross(0, 5), ElementsAre(0));
  PreviewPluginSelected = false;
  drawAll();
  EXPECT_THAT(shownAcross(0, 5), ElementsAre());
  CurrentGirderPlugin = nullptr;

  rig_.LoadPart<CPierPlugin>(PierText("Interval = 20; BuildMinAlt = 0;")).Select();
  drawAll();
  EXPECT_THAT(shownAcross(-23, 20), ElementsAre(-6, 0, 6));
  // An interval of zero draws no pier, which keeps the remaining pictures for the poles and wires.
  rig_.LoadPart<CPierPlugin>(PierText("Interval = 0; BuildMinAlt = 0;")).Select();

  // The wires follow the pole's own two tracks, at -4 and 4. At 20 m, the line's interval, a pole
  // stands between them at 0.
  selectPole("TrackNum = 2; TrackInterval = 8;");
  selectLine("20");
  drawAll();
  EXPECT_THAT(shownAcross(0, 10), ElementsAre(-4, 4));
  EXPECT_THAT(shownAcross(0, 20), ElementsAre(-4, 0, 4));
  selectPole("");
  drawAll();
  EXPECT_THAT(shownAcross(0, 10), ElementsAre(-6, 0, 6));
  selectLine("0");
  drawAll();
  // With a line interval of zero neither wires nor poles are drawn, so the whole frame stays sky.
  EXPECT_EQ(CountPixels(ReadFrame(), kSky), 800 * 600);
}

TEST_F(TrackDrawing, ThePreviewsDrawSupportsTooCloseToTellApartThinned) {
  const auto picture = [](void (*preview)()) {
    BeginFromAbove({}, 60);
    const std::size_t before = Device->DrawCallCount();
    preview();
    // At 0.01 m apart, 1000 supports would cover only 10 m, so the limit cannot be kept by drawing
    // them one by one.
    EXPECT_LT(Device->DrawCallCount() - before, 1000u);
    return ReadFrame();
  };
  const auto pierEvery = [&](float interval) {
    rig_.LoadPart<CPierPlugin>(Format(R"(PierInfo{ Interval = %g; BuildMinAlt = 0; }
        Joint{ ModelFileName = ""; JointToHeadLocal = (0, 0, 0); } Head{ ModelFileName = ""; HeadToPierLocal = (0, 0, 0); }
        Base{ ModelFileName = "Box.x"; ModelScale = 0.25; BaseToPierLocal = (0, 0, 0); } )",
                                      interval))
        .Select();
    return picture(DrawPierPreview);
  };
  EXPECT_EQ(pierEvery(0.01f), pierEvery(1));
  CurrentPierPlugin = nullptr;

  rig_.LoadPart<CPolePlugin>(R"(PoleInfo{} Model{ ModelFileName = "Box.x"; ModelScale = 0.25; })").Select();
  const auto wireEvery = [&](float interval) {
    rig_.LoadPart<CLinePlugin>(
            Format("LineInfo{ TrolleyAlt = 0; Height = 0; MaxInterval = %g; MaxDeflection = 1; }", interval) +
            kStrip)
        .Select();
    return picture(DrawLinePolePreview);
  };
  EXPECT_EQ(wireEvery(0.01f), wireEvery(1));
}

// A canted curve on a viaduct, 12 m above the ground.
void LayViaduct(SweepMode mode) {
  constexpr float kRadius = 160, kPiece = 5;
  const TrackStack stack = StockTrackParts::Stack();
  // CantForRadius gives a slope, which atan turns into the angle that CurvePiece takes.
  const float cant = std::atan(stack.rail->CantForRadius(kRadius));
  const auto pieceAt = [&](int i) { return CurvePiece({0, 12, 0}, kRadius, cant, i * kPiece, kPiece); };
  CPierPlugin& pier = *CurrentPierPlugin;
  const LineInfo& wire = CurrentLinePlugin->Info();

  // Interval models carry their phase from piece to piece, so it restarts here; otherwise a second
  // laying could place them differently.
  stack.ResetPhases();
  for (int i = 0; i < 40; ++i) {
    TrackPiece piece = pieceAt(i), again = piece;
    stack.SweepPiece(piece, mode);
    stack.DrawIntervalModels(again, {i == 0, i == 39});
  }
  // Supports repeat every 4 pieces, which is 20 m: a pier 10 m into each stretch and a pole 5 m
  // into it.
  for (int i = 0; i < 40; i += 4) {
    PieceEnd at = pieceAt(i + 2).start;
    stack.ApplyHeight(at.canted, at.direction);
    const Vector3 head = at.canted.position + pier.Info().jointToHeadLocal;
    const Vector3 top = head + pier.Info().headToPierLocal;
    DrawPartModel(pier.Info().joint.Stand(at.canted.position, at.direction));
    DrawPartModel(pier.Info().head.Stand(head, at.direction));
    DrawPartModel(pier.Info().base.Stand({top.x, 0, top.z}, at.direction));
    // The shaft ends at the top of the base, not at the ground. With the offsets of PierText, -1,
    // -2 and 0.5, a joint at 10 m puts the top at 7 and makes the shaft 6.5 long.
    const TrackPiece shaft = pier.MakeShaft(top, top.y - pier.Info().baseToPierLocal.y, at.direction);
    pier.SweepShaft(shaft, mode);
    pier.DrawShaftModels(shaft);

    // The wire has no cant, and a 20 m span begins at its pole and ends where the next one begins.
    TrackPiece span = CurvePiece({0, 12 + wire.trolleyAlt, 0}, kRadius, 0, (i + 1) * kPiece, 4 * kPiece);
    DrawPartModel(CurrentPolePlugin->Model().Stand(span.start.level.position + kAxisY * wire.height,
                                                   span.start.direction));
    CurrentLinePlugin->SweepPiece(span, mode);
  }
}

TEST_F(TrackDrawing, StockTrackLooksTheSameFromBuffersAsDrawnAtOnce) {
  const StockTrackParts stock;
  const ScopedValue shadows(CurrentSettings.shadow, true);
  // In Draw mode the sweeps paint at once and the emptied buffers add nothing. In Build mode they
  // fill the buffers, which paint only at DrawProfileBuffers, still inside the shadow pass.
  const auto render = [&](SweepMode mode, Vector3 eye, Vector3 target) {
    Begin(eye, target);
    BeginShadowPass(0x60000000);
    DrawGrass(0);
    ReleaseProfileBuffers();
    LayViaduct(mode);
    RestoreProfileBuffers();
    DrawProfileBuffers();
    EndShadowPass();
    return ReadFrame();
  };
  SaveImage("track_cant", render(SweepMode::Build, {0.5f, 14, -7}, {0.5f, 13, 20}));
  const Image atOnce = render(SweepMode::Draw, {26, 20, -10}, {5, 9, 30});
  const Image built = render(SweepMode::Build, {26, 20, -10}, {5, 9, 30});
  SaveImage("track_viaduct", built);

  int differing = 0;  // Thin see-through wires blend with what was drawn before them.
  for (std::size_t i = 0; i < built.pixels.size(); ++i)
    differing += ColorDistance(built.pixels[i], atOnce.pixels[i]) > 8;
  EXPECT_LT(differing, 1000);
  // Two empty pictures would be alike as well, so more than a tenth of the frame has to be
  // something other than sky or grass.
  EXPECT_LT(CountPixels(built, kSky) + CountPixels(built, kGrass), 800 * 600 * 0.9);

  CurrentRailwayOptions.multiTrack = true;
  PluginsOf<CGirderPlugin>().Find("Basic_NG_DoubleConcrete")->Select();
  PluginsOf<CPierPlugin>().Find("Basic_DoubleConcrete")->Select();
  PluginsOf<CPolePlugin>().Find("Basic_NG_Double")->Select();
  Begin({-20, 7, -45}, {0, -3, -12});
  DrawTrackPreview();
  DrawPierPreview();
  DrawLinePolePreview();
  SaveFrame("track_preview");
  EXPECT_TRUE(Shows({0, -15, 0}) && Shows({2, 0, -10}));
}

}  // namespace
}  // namespace maravel
