#include <filesystem>
#include <map>
#include <sstream>

#include "layout/editing.h"
#include "layout/track/rail_visitor.h"
#include "layout/track/track_observer.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/rail_plugin.h"
#include "support/files.h"
#include "track_test.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using TrackLaying = TrackTest;

template <class Objects, class Function>
std::vector<float> Sorted(const Objects& objects, Function value) {
  std::vector<float> values;
  for (const auto& object : objects) values.push_back(std::round(value(object) * 100) / 100);
  std::ranges::sort(values);
  return values;
}

TrackChain ChainOf(std::initializer_list<Vector3> points) {
  TrackChain chain;
  for (const Vector3 point : points) chain.Add(point);
  return chain;
}

TEST_F(TrackLaying, LaysParallelTracksFromTheLeftAboveThePoints) {
  options = PlainTrack(3);
  const LaidTracks laid = Lay({{0, 0, 0}, {0, 0, 150}, {0, 0, 154}});  // The last is too near, and dropped.
  ASSERT_EQ(laid.size(), 3u);
  for (int track = 0; track < 3; ++track) {
    ASSERT_EQ(laid[track].size(), 1u);
    EXPECT_THAT(laid[track][0]->Connector(1).Pos(),
                IsAt({4.0f * static_cast<float>(track - 1), kRailTop, 150}));
  }

  options.plugins.rail = nullptr;
  EXPECT_FLOAT_EQ(SurfaceLift(options), options.plugins.tie->Height());
  options.liftRailSurface = false;
  EXPECT_EQ(SurfaceLift(options), 0);
  EXPECT_THAT(Lay({{50, 0, 0}, {50, 0, 4}})[0], testing::IsEmpty());
}

TEST_F(TrackLaying, SharesASegmentBetweenItsCornersAndCantsEachCurveInward) {
  // The outer segments count double: 60 and 100 (not 160), so the corners meet 3/8 along the middle one.
  const std::vector<CRailWay*> ways = Lay({{0, 0, 0}, {0, 0, 30}, {100, 0, 30}, {100, 0, 110}})[0];
  ASSERT_EQ(ways.size(), 4u);
  EXPECT_THAT(ways[1]->Connector(1).Pos(), IsAt({37.5f, kRailTop, 30}));
  EXPECT_NEAR(ways[0]->GetLength(), 30 * kPi / 2, 0.05);

  const auto leanAtMiddle = [](const CRailWay& way) {
    return -way.Frames()[way.Frames().size() / 2].right.y;
  };
  const CRailPlugin& rail = *options.plugins.rail;
  EXPECT_NEAR(leanAtMiddle(*ways[0]), std::sin(std::atan(rail.CantForRadius(30))), 1e-4);
  EXPECT_NEAR(leanAtMiddle(*ways[2]), -std::sin(std::atan(rail.CantForRadius(62.5f))), 1e-4);
  EXPECT_NEAR(ways[0]->Connector(1).Cant(), rail.CantForRadius(30) / 2, 1e-5);

  // Where the two halves of an S-bend lean against each other, the track is level.
  const std::vector<CRailWay*> bend =
      Lay({ways[3]->EndNode(1)}, {}, {LayStraight({120, 0, 200}, 50).EndNode(0)})[0];
  ASSERT_EQ(bend.size(), 2u);
  EXPECT_EQ(bend[0]->Connector(1).Cant(), 0);

  options.enableCant = false;
  EXPECT_EQ(leanAtMiddle(*Lay({{-200, 0, 0}, {-200, 0, 30}, {-170, 0, 30}})[0][0]), 0);
}

TEST_F(TrackLaying, ClosesAnOvalWithoutAGapOrAKink) {
  options = Electrified(2);
  const LaidTracks ring = LayOval({}, 100, 60);
  for (const int track : {0, 1}) {
    float length = 0;
    for (const CRailWay* way : ring[track]) {
      length += way->GetLength();
      EXPECT_THAT(Next(*way).Frames().front().pos, IsAt(way->Frames().back().pos));
      EXPECT_THAT(Next(*way).Frames().front().up, IsAt(way->Frames().back().up));
    }
    EXPECT_NEAR(length, 200 + kTwoPi * (track == 0 ? 62 : 58), 0.3);
  }
  // Two wires arrive at every pole and two leave, also where the halves meet.
  for (const CPole& pole : Track().Poles()) EXPECT_EQ(pole.Lines().size(), 4u);
}

TEST_F(TrackLaying, BranchesOffTheMiddleOfARailWayInOneArc) {
  CRailWay& main = LayStraight({}, 200);
  const std::vector<CRailWay*> branch = Lay({NodeAt({0, 0, 100}, -kAxisZ)}, {{50, 0, 50}})[0];
  ASSERT_EQ(branch.size(), 1u);
  EXPECT_NEAR(main.GetLength(), 100, 0.001);
  EXPECT_EQ(main.Connector(1).Slot(0, 1).railWay, branch[0]);
  EXPECT_THAT(branch[0]->Frames().front().dir, IsAt(-kAxisZ));
  EXPECT_THAT(branch[0]->Frames().back().dir, IsAt(kAxisX));
}

TEST_F(TrackLaying, ALoopMayLeaveAndRejoinOneRailWay) {
  for (const float heading : {1.0f, -1.0f}) {
    const float x = heading * 300;
    CRailWay& main = LayStraight({x, 0, -200}, 400);
    Lay({NodeAt({x, 0, -148 * heading}, heading * kAxisZ)},
        {{x + 10, 0, -70 * heading}, {x + 10, 0, 70 * heading}},
        {NodeAt({x, 0, 148 * heading}, -heading * kAxisZ)});
    EXPECT_NEAR(main.GetLength(), 52, 0.001);
    EXPECT_NEAR(Next(main).GetLength(), 296, 0.001);
    EXPECT_NEAR(Next(Next(main)).GetLength(), 52, 0.001);
    EXPECT_TRUE(Next(main).Connector(0).IsPoint() && Next(main).Connector(1).IsPoint());
  }
}

TEST_F(TrackLaying, ABalloonLoopTakesBothSlotsOrLeavesItsTailFree) {
  const Points balloon{{-40, 0, 180}, {-40, 0, 260}, {40, 0, 260}, {40, 0, 180}};
  CRailWay& stem = LayStraight({}, 100);
  Lay({stem.EndNode(1)}, balloon, {stem.EndNode(1)});
  EXPECT_EQ(stem.Connector(1).LinkCount(), 3);

  const CTrackNode middle = NodeAt({0, 0, 60}, kAxisZ);
  const std::vector<CRailWay*> crowded = Lay({middle}, balloon, {middle})[0];
  EXPECT_EQ(crowded.front()->Link(0).LinkCount(), 3);
  EXPECT_EQ(crowded.back()->Link(1).LinkCount(), 1);
}

TEST_F(TrackLaying, RefusesEndsThatNoCurveReaches) {
  CRailWay& near = LayStraight({}, 50);
  CRailWay& far = LayStraight({0, 0, 100}, 50);
  EXPECT_TRUE(Lay({near.EndNode(1)}, {}, {far.EndNode(1)}).empty());  // Facing the same way on one line.
  EXPECT_TRUE(Lay({near.EndNode(0)}, {}, {far.EndNode(1)}).empty());  // Back to back.
  EXPECT_TRUE(Lay({}, {{0, 0, 97}}, {far.EndNode(0)}).empty());       // Too near.
  EXPECT_FALSE(Lay({near.EndNode(1)}, {}, {far.EndNode(0)}).empty());
}

TEST_F(TrackLaying, RemoveLastTakesBackOneStepAtATime) {
  options = PlainTrack(3);
  const LaidTracks laid = Lay({{0, 0, 0}, {0, 0, 50}});
  TrackChain chain = ChainOf({{0, 0, 200}, {}});
  for (const auto& track : laid) {
    chain.Current().ends.emplace_back();
    ASSERT_TRUE(chain.AttachTrackEnd(track[0]->EndNode(1), 3));
  }
  EXPECT_THAT(chain.Current().pos, IsAt({0, kRailTop, 50}));
  chain.RemoveLast();
  EXPECT_EQ(chain.Current().ends.size(), 1u);
  chain.RemoveLast();
  ASSERT_EQ(chain.Size(), 1u);
  EXPECT_THAT(chain.Current().pos, IsAt({0, kRailTop, 50}));
  chain.RemoveLast();
  EXPECT_TRUE(chain.IsEmpty());
}

TEST_F(TrackLaying, BuildChainRecordsUndoFirstAndOutlivesItsDroppedChain) {
  LayStraight({}, 200);
  TrackChain chain = ChainOf({{}});
  chain.AttachTrackEnd(NodeAt({0, 0, 100}, kAxisZ), 1);
  chain.Add({30, 0, 200});
  const TrackWatch watch([&] { chain.Clear(); });
  std::size_t waysAtUndo = 0;
  const ScopedValue recorder(UndoRecorder, [&] { waysAtUndo = Track().RailWays().size(); });
  BuildChain(chain, options);
  EXPECT_EQ(waysAtUndo, 1u);
  EXPECT_EQ(Track().RailWays().size(), 3u);
  EXPECT_TRUE(chain.IsEmpty());
}

TEST_F(TrackLaying, SpacesPiersAndPolesFromTheirOffsetsAcrossRailWays) {
  options = Viaduct();
  Lay({{0, 10, 0}, {0, 10, 30}, {0, 10, 70}, {0, 10, 125}});
  EXPECT_EQ(Track().RailWays().size(), 2u);
  EXPECT_THAT(Sorted(Track().Piers(), [](const CPier& pier) { return pier.JointPos().z; }),
              ElementsAre(10, 30, 50, 70, 90, 110));
  EXPECT_THAT(Sorted(Track().Poles(), [](const CPole& pole) { return pole.Pos().z; }),
              ElementsAre(10, 50, 90));
  EXPECT_EQ(Track().Lines().size(), 2u);
  EXPECT_NEAR(Track().Poles().front().Pos().y, 10 + kRailTop + 5 + 1, 0.001);
  EXPECT_NEAR(Track().Piers().front().JointPos().y, 10 + kRailTop - options.plugins.Stack(false).Height(),
              0.001);
  EXPECT_NEAR(Track().Piers().front().SurfaceAlt(), 0, 0.001);

  // Under the ground, beside it, and with plugins that give no spacing, nothing stands.
  LayStraight({50, -10, 0}, 100);
  LayStraight({5000, 10, 0}, 100);
  options.plugins.pier->Span().spacing = options.plugins.line->Span().spacing = 0;
  EXPECT_TRUE(LayStraight({90, 10, 0}, 100).PoleLinks().empty());
  EXPECT_EQ(Track().Piers().size(), 6u);
}

// Where each pier along the rail ways stands, measured along them from the start of the first.
std::vector<float> PiersAlong(const std::vector<CRailWay*>& ways) {
  std::vector<float> along;
  float start = 0;
  for (const CRailWay* way : ways) {
    for (const CPierLink& link : way->PierLinks()) {
      const Vector3 at = link.pier->JointPos();
      float before = 0, best = std::numeric_limits<float>::infinity(), found = 0;
      const std::vector<CSplitter>& frames = way->Frames();
      for (std::size_t i = 1; i < frames.size(); ++i) {
        const Vector3 a = frames[i - 1].pos, b = frames[i].pos;
        const Vector3 chord{b.x - a.x, 0, b.z - a.z}, offset{at.x - a.x, 0, at.z - a.z};
        const float t = std::clamp(Dot(offset, chord) / LengthSquared(chord), 0.0f, 1.0f);
        const float miss = Length(offset - t * chord);
        if (miss < best) best = miss, found = before + t * Length(chord);
        before += Length(chord);
      }
      along.push_back(std::round((start + found) * 10) / 10);
    }
    start += way->GetLength();
  }
  std::ranges::sort(along);
  return along;
}

std::vector<float> Every20From(float first, float upTo) {
  std::vector<float> at;
  for (float x = first; x <= upTo + 0.05f; x += 20) at.push_back(std::round(x * 10) / 10);
  return at;
}

TEST_F(TrackLaying, TrackLaidOnFromAViaductKeepsItsPierSpacing) {
  options = Viaduct();
  // Piers every 20 m from 10 m on; the corners make several rail ways, each built from the counter before it.
  const std::vector<CRailWay*> viaduct = Lay({{0, 10, 0}, {0, 10, 60}, {0, 10, 120}, {0, 10, 200}})[0];
  ASSERT_GE(viaduct.size(), 2u);
  EXPECT_THAT(PiersAlong(viaduct), testing::ContainerEq(Every20From(10, 200)));

  // Branches leave at 20, 96 and 152 m; each cut leaves the rest of the viaduct to the next.
  for (const float cut : {20.0f, 96.0f, 152.0f}) {
    const std::vector<CRailWay*> branch =
        Lay({NodeAt({0, 10, cut}, kAxisZ)}, {{30, 10, cut + 60}, {30, 10, cut + 160}})[0];
    ASSERT_FALSE(branch.empty()) << cut;
    // The node lies on the nearest step of the track, which need not be at the very metre.
    const float first = 20 - std::fmod(branch[0]->Frames().front().pos.z - 10, 20.0f);
    float length = 0;
    for (const CRailWay* way : branch) length += way->GetLength();
    EXPECT_THAT(PiersAlong(branch), testing::ContainerEq(Every20From(first, length))) << cut;
  }
  // Toward the viaduct's start: from about 96 m the pier before stands at 110 m, the next one at 90 m.
  const std::vector<CRailWay*> back = Lay({NodeAt({0, 10, 96}, -kAxisZ)}, {{-30, 10, 0}, {-30, 10, -100}})[0];
  ASSERT_FALSE(back.empty());
  float backLength = 0;
  for (const CRailWay* way : back) backLength += way->GetLength();
  const float backFirst = back[0]->Frames().front().pos.z - 90;
  ASSERT_THAT(backFirst, testing::AllOf(testing::Gt(0), testing::Lt(20)));
  EXPECT_THAT(PiersAlong(back), testing::ContainerEq(Every20From(backFirst, backLength)));

  // On from the far end, whose last pier stands 10 m before it, and from one that ends on a pier.
  for (const float x : {0.0f, 100.0f}) {
    const float endAt = x == 0 ? 200 : 130;
    if (x != 0) Lay({{x, 10, 0}, {x, 10, 60}, {x, 10, endAt}});
    const std::vector<CRailWay*> on = Lay({NodeAt({x, 10, endAt}, kAxisZ)}, {{x, 10, endAt + 100}})[0];
    ASSERT_EQ(on.size(), 1u);
    EXPECT_THAT(PiersAlong(on), testing::ContainerEq(Every20From(x == 0 ? 10 : 20, 100))) << x;
    // Poles every 40 m from 10 m on: the last stands 30 m before the one end and at the other.
    EXPECT_THAT(Sorted(on[0]->PoleLinks(), [](const CRailPoleLink& link) { return link.pos; }),
                testing::ContainerEq(x == 0 ? std::vector<float>{10, 50, 90} : std::vector<float>{40, 80}))
        << x;
  }
}

// Wire whose picture runs along it, so that its phases show. The lists own it until the test ends.
CLinePlugin& StripedWire(const TemporaryDirectory& files) {
  std::filesystem::copy_file(DataDirectory() / "Line/Basic_PlainCatenary/Icon.png", files / "Stripe.png");
  const Path text = files.Write("Line2.txt", R"(
    PluginHeader{ MaravelVersion = 2.13; PluginType = Line; PluginName = "Striped"; PluginAuthor = "Us";
                  Description = "Made up."; }
    LineInfo{ TrolleyAlt = 5; Height = 1; MaxInterval = 40; Offset = 10; MaxDeflection = 0.45; }
    Profile{ Material{ UseTexture = yes; TexFileName = "Stripe.png"; TexVPerMeter = 0.013; }
             Face{ Vertex{ Coord = (-0.1, 0); TexU = 0; } Vertex{ Coord = (0.1, 0); TexU = 1; } } })");
  CPluginList& lines = PluginsOf<CLinePlugin>();
  EXPECT_TRUE(lines.LoadOne(text, "Striped", Edition::Second));
  return static_cast<CLinePlugin&>(*lines.Plugins().back()->EnsureLoaded());
}

TEST_F(TrackLaying, WireLaidOnFromATrackGoesOnWithItsPhases) {
  const TemporaryDirectory files;
  options = Electrified();
  options.plugins.line = &StripedWire(files);
  // The same track twice: in one go, and in two, the second laid on from the end of the first.
  Lay({{0, 0, 0}, {0, 0, 230}});
  Lay({{100, 0, 0}, {100, 0, 130}});
  Lay({NodeAt({100, 0, 130}, kAxisZ)}, {{100, 0, 230}});

  // Each span's phases where it ends, by where it starts.
  std::map<std::pair<float, float>, std::vector<float>> phases;
  for (const CLine& line : Track().Lines()) {
    line.RunOnPhases();
    const Vector3 start = line.Links()[0].pole->Pos();
    options.plugins.line->SavePhases(phases[{start.x, std::round(start.z)}]);
  }
  ASSERT_EQ(phases.size(), 2u * 5);
  for (const float z : {10.0f, 50.0f, 90.0f, 130.0f, 170.0f}) {
    const std::vector<float>&once = phases[{0.0f, z}], &twice = phases[{100.0f, z}];
    ASSERT_EQ(once.size(), 1u);
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_NEAR(twice[0], once[0], 1e-4) << z;
  }

  // A branch takes the wire on from the last pole before it, as the track that it leaves does.
  Lay({NodeAt({0, 0, 100}, kAxisZ)}, {{30, 0, 200}});
  std::vector<float> startsAt90;
  for (const CLine& line : Track().Lines()) {
    const auto [from, to] = line.Links();
    if (Distance(from.pole->Pos(), {0, 0, 90}) > 10) continue;
    line.RunOnPhases();
    std::vector<float> end;
    options.plugins.line->SavePhases(end);
    const float start = end[0] - 0.013f * Distance(from.ArmPos(), to.ArmPos());
    startsAt90.push_back(start - std::floor(start));
  }
  ASSERT_EQ(startsAt90.size(), 2u);
  EXPECT_NEAR(startsAt90[0], startsAt90[1], 1e-4);

  // Back from inside the rest of it: the branch's wire leaves the first pole beyond the cut, at 210 m, where
  // the wire that comes to that pole leaves the phases.
  Lay({NodeAt({0, 0, 180}, -kAxisZ)}, {{-30, 0, 80}});
  std::vector<float> into, from;
  for (const CLine& line : Track().Lines()) {
    const auto [start, end] = line.Links();
    const auto at210 = [](const CPoleLink& link) {
      return link.pole->Pos().x == 0 && link.pole->Pos().z == 210;
    };
    const bool leaves = at210(start), comes = at210(end);
    if (!leaves && !comes) continue;
    line.RunOnPhases();
    std::vector<float> after;
    options.plugins.line->SavePhases(after);
    const float at = leaves ? after[0] - 0.013f * Distance(start.ArmPos(), end.ArmPos()) : after[0];
    (leaves ? from : into).push_back(at - std::floor(at));
  }
  ASSERT_EQ(into.size(), 1u);
  ASSERT_EQ(from.size(), 1u);
  EXPECT_NEAR(from[0], into[0], 1e-4);

  // Back from before the first pole of a track: both wires leave that pole with the phases that it began
  // with.
  Lay({{200, 0, 0}, {200, 0, 230}});
  Lay({NodeAt({200, 0, 5}, -kAxisZ)}, {{170, 0, -80}});
  std::vector<float> leaving;
  for (const CLine& line : Track().Lines()) {
    const auto [start, end] = line.Links();
    if (start.pole->Pos().x != 200 || start.pole->Pos().z != 10) continue;
    line.RunOnPhases();
    std::vector<float> after;
    options.plugins.line->SavePhases(after);
    const float at = after[0] - 0.013f * Distance(start.ArmPos(), end.ArmPos());
    leaving.push_back(at - std::floor(at));
  }
  ASSERT_EQ(leaving.size(), 2u);
  EXPECT_NEAR(leaving[0], leaving[1], 1e-4);
}

TEST_F(TrackLaying, StandsPolesCloserInACurve) {
  options = Electrified();
  options.enableCant = false;
  Lay({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}});
  // A circle leaves its tangent by s^2 / 2r, and 0.3 of that may be 0.45 m.
  for (const CLine& line : Track().Lines())
    EXPECT_NEAR(Distance(line.Links()[0].ArmPos(), line.Links()[1].ArmPos()), std::sqrt(2 * 100 * 1.5), 0.8);
  EXPECT_GE(Track().Lines().size(), 7u);
}

TEST_F(TrackLaying, SharedPartsStandOnADummyAndAreLinkedToEachTrack) {
  options = Viaduct(2);
  const LaidTracks laid = Lay({{0, 10, 0}, {0, 10, 100}});
  ASSERT_EQ(laid.size(), 3u);
  const CRailWay& dummy = *laid[2][0];
  EXPECT_TRUE(dummy.IsMultiTrackDummy());
  EXPECT_EQ(dummy.PierLinks().size(), Track().Piers().size());
  for (const int track : {0, 1}) {
    const CRailWay& way = *laid[track][0];
    EXPECT_THAT(Sorted(way.PoleLinks(), [](const CRailPoleLink& link) { return link.pos; }),
                ElementsAre(0, 40, 80));
    EXPECT_TRUE(way.PoleLinks()[0].shared);
    EXPECT_NEAR(way.GetEndPoleLink(true).ArmPos().x, way.Connector(1).Pos().x, 0.001);
  }
}

// PierPos grows by the length only on the rail way that stands the piers, as files have always held it.
TEST_F(TrackLaying, OnlyTheRailWayThatStandsThePiersRunsOnItsPierCounter) {
  options = Viaduct(2);
  const LaidTracks laid = Lay({{0, 10, 0}, {0, 10, 100}});
  ASSERT_EQ(laid.size(), 3u);
  std::vector<std::string> pierPos;
  std::istringstream text(LayoutToText(Layout()));
  for (std::string line; std::getline(text, line);) {
    if (line.find("PierPos") != std::string::npos)
      pierPos.push_back(line.substr(line.find_first_not_of('\t')));
  }
  EXPECT_THAT(pierPos, testing::UnorderedElementsAre("PierPos = 100.000000;", "PierPos = 10.000000;",
                                                     "PierPos = 10.000000;"));
}

TEST_F(TrackLaying, ClosesEachWireOnceBetweenExistingTracks) {
  options = Electrified();
  options.tracks.trackNum = 2;
  const LaidTracks near = Lay({{0, 0, 0}, {0, 0, 100}}), far = Lay({{0, 0, 200}, {0, 0, 300}});
  Lay({near[0][0]->EndNode(1), near[1][0]->EndNode(1)}, {}, {far[0][0]->EndNode(0), far[1][0]->EndNode(0)});
  EXPECT_THAT(
      Sorted(Track().Lines(),
             [](const CLine& line) { return Distance(line.Links()[0].ArmPos(), line.Links()[1].ArmPos()); }),
      testing::AllOf(testing::SizeIs(2 * 7), testing::Each(40)));
}

TEST_F(TrackLaying, WalksInStepsOfAboutFourMetresEitherWay) {
  const auto stepEnds = [&](float length, bool forward) {
    std::vector<float> ends;
    SpanFunction visitor([&](const RailSpan& step) {
      EXPECT_EQ(step.ends.first, ends.empty());
      EXPECT_EQ(step.ends.last, step.b.pos.z == (forward ? length : 0));
      EXPECT_THAT(step.b.dir, IsAt(forward ? kAxisZ : -kAxisZ));
      ends.push_back(step.b.pos.z);
    });
    LayStraight({}, length).WalkSteps(forward, visitor);
    return ends;
  };
  EXPECT_THAT(stepEnds(7.9f, true), ElementsAre(7.9f));
  EXPECT_THAT(stepEnds(8, true), ElementsAre(4, 8));
  EXPECT_THAT(stepEnds(13, false), ElementsAre(FloatNear(8.667f, 0.001f), FloatNear(4.333f, 0.001f), 0));
}

}  // namespace
}  // namespace maravel
