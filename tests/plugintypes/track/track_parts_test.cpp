// Reading the six track types, and what each works out without a device.
#include "foundation/data/language.h"
#include "part_texts.h"
#include "plugin/world.h"
#include "plugintypes/track/railway_options.h"
#include "plugintypes/track/sweep.h"
#include "support/observers.h"
#include "support/sound.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::FloatNear;
using testing::HasSubstr;

const std::string kTexturedStrip = R"(Profile{
    Material{ UseTexture = yes; TexFileName = "None.png"; TexVPerMeter = 0.25; }
    Face{ Vertex{ IgnoreCant = yes; Coord = (-2, -1); TexU = 0; } Vertex{ Coord = (1, 0); TexU = 3; } } } )";

std::vector<float> PhasesOf(const CProfilePlugin& plugin) {
  std::vector<float> phases;
  plugin.SavePhases(phases);
  return phases;
}

TEST(TrackParts, EveryStockPartLoadsWithItsFiles) {
  const LogCapture log;
  const StockTrackParts stock;
  using enum PluginKind;
  for (const PluginKind kind : {Rail, Tie, Girder, Pier, Line, Pole}) {
    EXPECT_EQ(FindPluginKind(GetCurrentPlugin(kind)->GetTypeName()), kind);
    EXPECT_EQ(PluginsOf(kind).Find("Gone")->GetName(), PluginsOf(kind).GetDefaultName());
    for (const auto& plugin : PluginsOf(kind).Plugins()) EXPECT_TRUE(plugin->EnsureLoaded());
  }
  EXPECT_TRUE(CurrentTiePlugin->Content().profiles.at(0).texture);
  EXPECT_TRUE(CurrentPierPlugin->Info().base.mesh);
  EXPECT_TRUE(CurrentPolePlugin->Model().mesh);
  EXPECT_THAT(log.Text(), testing::Not(testing::ContainsRegex("fail|Fail|annot")));

  FreePluginLists();
  EXPECT_EQ(CurrentRailPlugin, nullptr);
  EXPECT_TRUE(PluginsOf(Rail).Plugins().empty());
}

TEST(TrackParts, AFaultIsReportedWithItsPluginAndLine) {
  using enum PluginKind;
  const std::string face = kFlatTie + "Profile{ Material{ UseTexture = no; }";
  // What was expected where a key stands out of its place, or where a required one is missing.
  const auto expected = [](std::string_view key, std::string_view found) {
    return Format(": %s is expected here; %s stands in its place", key, found);
  };
  const struct {
    PluginKind kind;
    std::string body;  // The fault is where line 2 begins.
    std::string detail;
    TextKey message = &LanguageTable::SyntaxError;
  } cases[] = {
      {Rail, "RailInfo{ Gauge = 1;\nSurfaceAlt = 1; }", expected("Height", "SurfaceAlt")},
      {Tie, kFlatTie + "\nProfil{ }", ""},
      {Tie, kFlatTie + "Profile{ Material{ UseTexture = no;\nTexFileName = \"a\"; } }",
       expected("}", "TexFileName")},
      {Tie, face + "Face{ Vertex{\nDiffuse = #FF000000; Coord = (0, 0); } } }", expected("Coord", "Diffuse")},
      {Tie, face + "Face{ Vertex{ Coord = (0, 0);\nTexU = 0; } } }", expected("}", "TexU")},
      {Tie, face + "\nFace{ Vertex{ Coord = (0, 0); } } }", "", &LanguageTable::TwoVertexNeeded},
      {Tie, kFlatTie + "Wireframe{\nLine{ } }", "", &LanguageTable::TwoVertexNeeded},
      {Tie, kFlatTie + "Interval{ ModelFileName = \"a\";\nOffset = 1; }", expected("Interval", "Offset")},
      {Girder, "GirderInfo{ Height = 1;\nTrackNum = 0; }", "", &LanguageTable::InvalidTrackNum},
      {Girder, "GirderInfo{ Height = 1; TrackNum = 2;\n}", expected("TrackInterval", "}")},
      {Girder, "GirderInfo{ Height = 1; TrackNum = 1;\nTrackInterval = 4; }", expected("}", "TrackInterval")},
      {Pier, "PierInfo{\nDirection = up; }", ""},
      {Line, "LineInfo{ TrolleyAlt = 5; Height = 1; MaxInterval = 40;\n}", expected("MaxDeflection", "}")},
      {Pole, "PoleInfo{ } Model{ ModelFileName = \"a\";\n}", expected("ModelScale", "}")},
      {Pole, "PoleInfo{ } Model{ ModelFileName = \"a\"; ModelScale = 1; }\nProfile{ }", ""},
  };
  TrackPartRig rig;
  for (const auto& bad : cases) {
    const std::string message = FatalMessageOf([&] { rig.LoadPart(bad.kind, bad.body); });
    EXPECT_THAT(message, HasSubstr(std::string(PluginsOf(bad.kind).GetTypeName()) + " <Test>\nLine 2\n"));
    EXPECT_THAT(message, HasSubstr("-\n" + bad.body.substr(bad.body.find('\n') + 1) + "\n-"));
    EXPECT_THAT(message, EndsWith(LanguageTexts.*bad.message + bad.detail));
  }
}

TEST(TrackParts, SelectShowsTheInformation) {
  TrackPartRig rig;
  std::string shown;
  const ScopedValue listener(
      OnPluginSelected, decltype(OnPluginSelected)([&](auto&, const std::string& text) { shown = text; }));
  CRailPlugin& rail = rig.LoadPart<CRailPlugin>(RailText());
  rail.Select();
  EXPECT_TRUE(PreviewPluginSelected);
  EXPECT_EQ(CurrentRailPlugin, &rail);
  EXPECT_EQ(shown, rail.GetInfoText() + "\n" + LanguageTexts.Gauge + ": 1.067 [m]\nMade up.");

  rig.LoadPart<CGirderPlugin>("GirderInfo{ Height = 1; TrackNum = 2; TrackInterval = 4; }").Select();
  EXPECT_THAT(shown, EndsWith(": 2\n" + LanguageTexts.Interval + ": 4.000 [m]\nMade up."));
  rig.LoadPart<CGirderPlugin>("GirderInfo{ Height = 1; }").Select();
  EXPECT_THAT(shown, EndsWith("Us\nMade up."));
}

TEST(TrackParts, MissingNormalsAreSmoothed) {
  TrackPartRig rig;
  const CTiePlugin& tie =
      rig.LoadPart<CTiePlugin>(kFlatTie + R"(Wireframe{ } Profile{ Material{ UseTexture = no; }
      Face{ Vertex{ Coord = (0, 0); } Vertex{ Coord = (5, 0); } Vertex{ Coord = (5, 1); Normal = (3, 4); }
            Vertex{ Coord = (5, 2); } } })");
  const Vector2 expected[] = {{0, 1}, {-0.70711f, 0.70711f}, {0.6f, 0.8f}, {-1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_LT(Length(tie.Content().profiles.at(0).faces.at(0).at(i).normal - expected[i]), 1e-4f) << i;
  }
}

TEST(TrackParts, PhasesAdvanceAndSurviveAShortList) {
  TrackPartRig rig;
  CTiePlugin& tie = rig.LoadPart<CTiePlugin>(kFlatTie + BoxEvery(10, 25) + kTexturedStrip + BoxEvery(0, 7));
  tie.RestorePhases(std::array{0.9f, 1.0f, 2.0f});
  tie.AdvancePhases(2.5f);
  EXPECT_THAT(PhasesOf(tie), ElementsAre(FloatNear(0.525f, 1e-5f), 8.5f, 2));

  tie.RestorePhases(std::array{0.5f});
  EXPECT_THAT(PhasesOf(tie), ElementsAre(0.5f, 25, 7));
  tie.AdvancePhases(12);  // More than an interval, yet short of the first model.
  EXPECT_THAT(PhasesOf(tie), ElementsAre(0.5f, 13, 7));
}

TEST(TrackParts, TheSweepFollowsACantedCurveAndItsTextureRunsOn) {
  TrackPartRig rig;
  CTiePlugin& tie = rig.LoadPart<CTiePlugin>(kFlatTie + kTexturedStrip);
  const CProfile& profile = tie.Content().profiles.at(0);
  const float quarter = 10 * kPi / 2;
  TrackPiece piece = CurvePiece({0, 3, 0}, 10, Radians(30), 0, quarter);  // It ends at (10, 3, 10), along x.

  SweptStrips strips;
  SweepProfile(profile, piece, profile.phase, strips);
  ASSERT_EQ(strips.vertices.size(), 4u);
  EXPECT_THAT(strips.indices, ElementsAre(0, 1, 3, 3, 2, 0));
  EXPECT_THAT(strips.vertices[0].position, IsAt(-2, 2, 0));
  EXPECT_THAT(strips.vertices[1].position, IsAt(10, 2, 12));
  EXPECT_THAT(strips.vertices[2].position, IsAt(0.866, 2.5, 0));
  EXPECT_THAT(strips.vertices[3].position, IsAt(10, 2.5, 9.134));
  EXPECT_THAT(strips.vertices[0].normal, IsAt(-0.3162, 0.9487, 0));
  EXPECT_EQ(strips.vertices[3].uv, (Vector2{3, quarter / 4}));

  tie.SweepPiece(piece, SweepMode::Build);
  EXPECT_FLOAT_EQ(profile.phase, quarter / 4 - 3);
}

TEST(TrackParts, WireframesKeepToTheirLengths) {
  TrackPartRig rig;
  const CTiePlugin& tie = rig.LoadPart<CTiePlugin>(kFlatTie + R"(Wireframe{ MinInterval = 5; MaxInterval = 10;
      Line{ Vertex{ Coord = (0, 0, 0); } Vertex{ Coord = (1, 2, 0.5); } } })");
  const auto endsOn = [&](float length) {
    std::vector<Vector3> ends;
    SweepWireframes(tie.Content(), TrackPiece::Straight({}, length),
                    [&](Vector3, Vector3 to, Color, Color) { ends.push_back(to); });
    return ends;
  };
  EXPECT_THAT(endsOn(4.9f), ElementsAre());
  EXPECT_THAT(endsOn(5), ElementsAre(IsAt(1, 2, 2.5)));
  EXPECT_THAT(endsOn(10), ElementsAre());
}

TEST(TrackParts, CantGrowsAsTheCurveTightens) {
  TrackPartRig rig;
  const CRailPlugin& rail = rig.LoadPart<CRailPlugin>(RailText());
  const ScopedValue cant(TrackCantEnabled, true);
  EXPECT_NEAR(rail.CantForRadius(4000), 0.0085, 1e-4);
  EXPECT_NEAR(rail.CantForRadius(400), 0.0688, 1e-4);
  EXPECT_NEAR(rail.CantForRadius(0), 0.1763, 1e-4);
  EXPECT_EQ(rig.LoadPart<CRailPlugin>(RailText(0)).CantForRadius(400), 0);
  TrackCantEnabled = false;
  EXPECT_EQ(rail.CantForRadius(400), 0);
}

TEST(TrackParts, TheLowerRailStaysPutAndAFlatTieLevelsTheGirder) {
  TrackPartRig rig;
  const TrackStack stack{&rig.LoadPart<CRailPlugin>(RailText()),
                         &rig.LoadPart<CTiePlugin>("TieInfo{ Height = 0.5; FlattenCant = yes; }"),
                         &rig.LoadPart<CGirderPlugin>("GirderInfo{ Height = 2; }")};
  for (const float side : {1.0f, -1.0f}) {
    TrackPiece piece = CurvePiece({}, 100, side * Radians(5), 0, 4);
    stack.rail->ApplyCantLift(piece);
    EXPECT_THAT(piece.start.canted.Point({side * 0.5335f, 0}), IsAt(side * 0.5335, 0, 0));
  }

  TrackPiece piece = CurvePiece({}, 100, Radians(5), 0, 4);
  SectionFrame underside = piece.start.canted;
  stack.SweepPiece(piece, SweepMode::Build);
  EXPECT_THAT(piece.start.canted.Point({3, 0}), IsAt(3, -0.7, 0));
  stack.ApplyHeight(underside, kAxisZ);
  EXPECT_THAT(underside.position, IsAt(-0.2 * 0.08716, -0.2 * 0.99619 - 2.5, 0));
}

TEST(TrackParts, AWheelSoundsOnEachJoint) {
  RecordingSoundDevice speakers;
  TrackPartRig rig;
  rig.Write("Joint.wav", ToneFile(120));
  CRailPlugin& rail = rig.LoadPart<CRailPlugin>(RailText());
  const auto millisecondsHeard = [&](CRailPlugin& plugin, float before, float after) {
    plugin.PlayJointSound(before, after, {});
    int heard = 0;
    for (int i = 0; i < 20; ++i) heard += speakers.Listen(10).Total() > 0.05f ? 10 : 0;
    return heard;
  };
  EXPECT_EQ(millisecondsHeard(rail, 24, 26), 0);
  EXPECT_NEAR(millisecondsHeard(rail, 12.4f, 13.4f), 30, 15);  // Early in the step: most is skipped.
  EXPECT_NEAR(millisecondsHeard(rail, 13.4f, 12.4f), 110, 15);
  EXPECT_EQ(millisecondsHeard(rig.LoadPart<CRailPlugin>(RailText(10, -25)), 12, 13), 0);
  {
    const ScopedValue fast(SpeedFactor, 2);
    EXPECT_EQ(millisecondsHeard(rail, 12, 13), 0);
  }
  const ScopedValue off(CurrentSettings.railSound, false);
  EXPECT_EQ(millisecondsHeard(rail, 12, 13), 0);
}

TEST(TrackParts, SupportsAreCountedOffAndNeverEndless) {
  const struct {
    SpanCounter span;
    float length;
    std::vector<float> places;
    float left;
  } cases[] = {
      {{50, 10}, 5, {}, 5}, {{50, 10}, 10, {10}, 50}, {{20, 10}, 55, {10, 30, 50}, 15}, {{0, 1}, 3, {}, -2},
      {{-5, 1}, 3, {}, -2}, {{1e-9f, 1}, 3, {}, -2},  {{16, -0x1p80f}, 3, {}, 16},
  };
  for (auto [span, length, expected, left] : cases) {
    std::vector<float> places;
    span.ForEachWithin(length, [&places](float at) { places.push_back(at); });
    span.Advance(length);
    EXPECT_EQ(places, expected);
    EXPECT_EQ(span.distance, left);
  }
}

TEST(TrackParts, AShaftGrowsDownwardWhicheverWayItIsSwept) {
  TrackPartRig rig;
  const std::string info = "Interval = 20; BuildMinAlt = 0; TaperX = 0.05; TaperY = -1; TaperZ = 0.1;";
  const CPierPlugin& down = rig.LoadPart<CPierPlugin>(PierText(info));
  const CPierPlugin& up = rig.LoadPart<CPierPlugin>(PierText("Direction = Up; " + info));
  EXPECT_THAT(down.MakeShaft({0, 20, 0}, 20, kAxisZ).end.canted.Point({1, 1}), IsAt(2, 0, 1));
  EXPECT_THAT(up.MakeShaft({0, 20, 0}, 20, kAxisZ).start.canted.Point({1, 1}), IsAt(-2, 0, 1));
  EXPECT_EQ(down.PierTaper(), 0.1f);
  EXPECT_EQ(up.PierTaper(), -0.1f);
}

TEST(TrackParts, TypedOptionsAreBroughtIntoRange) {
  EXPECT_EQ((RailwayOptions{.typed = {5, 4}}.Tracks().trackNum), 1);
  EXPECT_EQ((RailwayOptions{.multiTrack = true, .typed = {500, 4}}.Tracks().trackNum), 100);
  EXPECT_FLOAT_EQ((RailwayOptions{.typed = {2, 3.456f}}.Validated().trackInterval), 3.46f);
  EXPECT_FLOAT_EQ((RailwayOptions{.typed = {2, -1}}.Validated().trackInterval), 0.01f);
}

}  // namespace
}  // namespace maravel
