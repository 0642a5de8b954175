/*
 * Lays track of known size, edits it and checks what becomes of the rail ways and of everything
 * tied to them: connectors, piers, poles, lines, locations and warps. The fixture's options decide
 * what is built along the track, so they are set before laying. Deletions work in two steps, first
 * marking spans or whole rail ways as selected and then deleting the selection. A connector with a
 * user refuses edits that would break it, which the tests show by setting the user and clearing it
 * again.
 */
#include "layout/track/rail_location.h"
#include "layout/train/train_group.h"
#include "track_test.h"

namespace maravel {
namespace {

class TrackEdit : public TrackTest {
 protected:
  CRailLink SplitAt(Vector3 point, Vector3 heading = kAxisZ) {
    const CTrackNode node = NodeAt(point, heading);
    return node.railWay->Split(node);
  }

  CTrainGroup* SomeGroup() const { return Layout().GetTrainGroupByIndex(0); }
};

TEST_F(TrackEdit, SplitHandsOnWhatLiesBeyondTheCut) {
  options = Viaduct();
  CRailWay& first = LayStraight({0, 10, 0}, 100);
  Select(first);
  Track().SetRailBlockOfSelected("A");
  Track().SetSpeedLimitOfSelected(60);

  // The cut is at 36 m of 100, and distances count from the given end. From end 0, 70 becomes 70 -
  // 36 = 34 on the new rail way. From end 1, 20 moves but stays 20, while 80 lies before the cut
  // and becomes 80 - 64 = 16.
  const struct {
    int end;
    float before;
    bool moves;
    float after;
  } cases[] = {{0, 36, false, 36}, {0, 70, true, 34}, {1, 20, true, 20}, {1, 80, false, 16}};
  std::array<CRailLocation, 4> locations;
  for (std::size_t i = 0; i < locations.size(); ++i) {
    locations[i].end = cases[i].end;
    locations[i].distance = cases[i].before;
    locations[i].railWay = &first;
    locations[i].group = SomeGroup();
    locations[i].Attach(CRailLocation::Mode::Seeker);
  }

  const CRailLink slot = SplitAt({0, 10, 36}, -kAxisZ);
  CRailWay& second = Next(first);
  EXPECT_EQ(std::tuple(slot.connector, slot.side, slot.track), std::tuple(&first.Connector(1), 0, 1));
  EXPECT_FALSE(RailWorldPick);
  EXPECT_NEAR(second.GetLength(), 64, 0.001);
  EXPECT_EQ(second.RailBlock(), "A");
  EXPECT_EQ(second.SpeedLimit(), 60);
  EXPECT_EQ(first.PierLinks().size(), 2u);  // At 10 and 30 m.
  EXPECT_EQ(second.PierLinks().size(), 3u);
  EXPECT_NEAR(second.PierLinks().front().pos, 10 + 50 - 36, 0.001);  // The first pier stood at 10 m.
  EXPECT_NEAR(second.PoleLinks().front().pos, 50 - 36, 0.001);
  for (std::size_t i = 0; i < locations.size(); ++i) {
    EXPECT_EQ(locations[i].railWay, cases[i].moves ? &second : &first);
    EXPECT_NEAR(locations[i].distance, cases[i].after, 0.001);
    locations[i].Detach();
  }
}

TEST_F(TrackEdit, SplitAddsNothingAtAnEndAndNoFrameAtAFrame) {
  CRailWay& way = LayStraight({}, 200);
  // A cut at an end makes no new rail way and only returns the free slot beyond that end.
  const CRailLink beyond = way.Split(way.EndNode(0));
  EXPECT_EQ(std::tuple(beyond.connector, beyond.side, beyond.track), std::tuple(&way.Connector(0), 0, 0));
  EXPECT_EQ(Track().RailWays().size(), 1u);
  SplitAt({0, 0, 100});
  // The 200 m had a frame at 100 m already, and the halves share it. An added frame would give one
  // of them three.
  EXPECT_EQ(way.Frames().size(), 2u);
  EXPECT_EQ(Next(way).Frames().size(), 2u);
}

TEST_F(TrackEdit, DeletesOnlyTheSelectedSpansWithWhatStandsOnThem) {
  options = Viaduct();
  CRailWay& way = LayStraight({0, 10, 0}, 400);
  EXPECT_FALSE(Track().DeleteSelectedRailWays());
  // Spans count from 1 and are 100 m long here, so these two reach from 100 to 300 m and leave a
  // piece at either end, each with two connectors.
  way.SpanFlags(2) = way.SpanFlags(3) = kSelected;
  EXPECT_TRUE(Track().DeleteSelectedRailWays());
  EXPECT_EQ(Track().RailWays().size(), 2u);
  EXPECT_EQ(Track().Connectors().size(), 4u);
  EXPECT_EQ(Track().Piers().size(), 10u);
  for (const CPier& pier : Track().Piers()) EXPECT_GT(std::abs(pier.JointPos().z - 200), 100);
  EXPECT_EQ(Track().Poles().size(), 5u);  // At 10, 50, 90, 330 and 370 m.
  EXPECT_EQ(Track().Lines().size(), 3u);
}

TEST_F(TrackEdit, KeepsSharedPolesAndTrackInUse) {
  options = Electrified(2);
  const LaidTracks laid = Lay({{0, 0, 0}, {0, 0, 100}});
  Select(*laid[0][0]);
  // A connector in use keeps its rail way from being deleted, even when that is selected.
  laid[0][0]->Connector(1).user = SomeGroup();
  EXPECT_FALSE(Track().DeleteSelectedRailWays());
  laid[0][0]->Connector(1).user = nullptr;
  EXPECT_TRUE(Track().DeleteSelectedRailWays());
  // The second track still needs the poles, so they outlive the first.
  EXPECT_EQ(Track().Poles().size(), 3u);

  // The third row is the dummy. It takes no block name, and deleting it removes the poles and
  // lines and also the links to them on the track that stays.
  Select(*laid[2][0]);
  EXPECT_FALSE(Track().SetRailBlockOfSelected("Not on a dummy"));
  Track().DeleteSelectedRailWays();
  EXPECT_TRUE(Track().Poles().empty() && Track().Lines().empty() && laid[1][0]->PoleLinks().empty());
}

TEST_F(TrackEdit, JoinsBranchesAndDetachesEnds) {
  CRailWay& stem = LayStraight({}, 50);
  std::array<CRailWay*, 3> others{};
  for (CRailWay*& other : others) other = &LayStraight({0, 0, 50}, 50);

  EXPECT_TRUE(others[0]->JoinEnds(0, stem, 1));
  EXPECT_THAT(stem.Connector(1).Frame().dir, IsAt(-kAxisZ));
  // The two ends are linked already, so joining them again is refused.
  EXPECT_FALSE(stem.JoinEnds(1, *others[0], 0));
  EXPECT_TRUE(stem.BranchEnd(1, *others[1], 0));
  EXPECT_FALSE(stem.BranchEnd(1, *others[2], 0));
  // The stem, the joined rail way and one branch; the end has no room for a second branch.
  EXPECT_EQ(stem.Link(1).LinkCount(), 3);

  stem.Connector(1).user = SomeGroup();
  stem.DetachEnd(1);
  EXPECT_EQ(stem.Link(1).LinkCount(), 3);
  stem.Connector(1).user = nullptr;
  stem.DetachEnd(1);
  EXPECT_EQ(stem.Link(1).LinkCount(), 1);
  // Only the stem leaves. The two others stay linked to each other.
  EXPECT_EQ(others[0]->Link(0).LinkCount(), 2);
}

TEST_F(TrackEdit, MovingTrackKeepsItsCutAndTheSenseOfItsConnectors) {
  CRailWay& first = LayStraight({}, 100);
  first.JoinEnds(0, LayStraight({0, 0, -50}, 50), 1);
  first.SetSavedSplits(true);
  first.FollowSavedSplits(Matrix4::Translation({100, 0, 0}));
  // Cut while the track is displaced, so the new rail way needs its own share of the saved
  // position.
  SplitAt({100, 0, 40});

  const Matrix4 turned = Matrix4::Rotation(kAxisY, kPi / 2);
  // The turn applies to the saved position, not to the shifted one: 40 m along z becomes 40 m
  // along x. Turning the shifted cut would have put it at z = -100.
  for (CRailWay* way : {&first, &Next(first)}) way->FollowSavedSplits(turned);
  EXPECT_THAT(first.Frames().back().pos, IsAt({40, kRailTop, 0}));
  EXPECT_THAT(Next(first).Connector(1).Pos(), IsAt({100, kRailTop, 0}));
  EXPECT_THAT(first.EndNode(0).frame.dir, IsAt(-kAxisX));
}

TEST_F(TrackEdit, AWarpClosesItsEndsAndGoesWithTheTrackAtEither) {
  CRailWay& here = LayStraight({}, 100);
  // Kept because Scene() follows the current scene, which changes below.
  CScene& home = Scene();
  Layout().AddScene(home.SurfacePlugin());
  CRailWay& there = LayStraight({300, 0, 0}, 100);
  WarpList& warps = Layout().Warps();
  // An end cannot be warped to itself.
  EXPECT_EQ(warps.Connect(here.EndNode(1), here.EndNode(1)), nullptr);
  CRailWay* const warp = warps.Connect(here.EndNode(1), there.EndNode(0));
  ASSERT_NE(warp, nullptr);
  EXPECT_FALSE(here.IsOpenAt(1, here.Connector(1).Pos()));
  EXPECT_FALSE(warps.DeleteSelected());

  CRailEndRef{1, warp}.JumpTo();
  EXPECT_EQ(&Scene(), &home);
  EXPECT_THAT(home.Camera().focus, IsAt({0, kRailTop, 100}));

  Select(here);
  Track().DeleteSelectedRailWays();
  // Nothing here selects the warp by hand. Deleting the track at one end is enough for it to go,
  // so this call has to come after that deletion.
  EXPECT_TRUE(warps.DeleteSelected());
  EXPECT_TRUE(Track().Connectors().empty());
}

}  // namespace
}  // namespace maravel
