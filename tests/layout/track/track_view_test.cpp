// Picking track on the screen, and what is drawn of it.
#include "foundation/draw/view.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/skin_plugin.h"
#include "support/offscreen_device.h"
#include "support/scripted_input.h"
#include "track_test.h"

namespace maravel {
namespace {

constexpr Color kSelectedColor = 0xFF00FF00;

struct WithDevice {
  OffscreenDevice device{{1024, 640}};
};

// The device is the first base, so it is there before the layout is built and outlives it.
class TrackView : public WithDevice, public TrackTest {
 protected:
  TrackView() { PluginsOf<CSkinPlugin>().Find(CSkinPlugin::kType.defaultName)->Select(); }

  // Call this after Aim and before OnScreen or ColorAt, since it brings the view up to date and
  // draws the frame that is read. The overlay runs before EndFrame, so its marks are in the same
  // picture as the layout.
  Image Show(
      std::string_view name, const std::function<void()>& overlay = [] {}) {
    Scene().RebuildModels();
    Scene().Camera().UpdateView(PreviewLight::No);
    Layout().Draw(true);
    overlay();
    EndFrame();
    SaveFrame(name);
    return ReadFrame();
  }

  void Aim(Vector3 focus, float head, float pitch, float distance) {
    Scene().Camera().Reset(Radians(head), Radians(pitch), distance);
    Scene().Camera().focus = focus;
  }

  static Vector2 OnScreen(Vector3 point) { return {WorldToScreen(point).x, WorldToScreen(point).y}; }

  static Color ColorAt(Vector3 point) {
    return ReadPixel(RoundToInt(OnScreen(point).x), RoundToInt(OnScreen(point).y));
  }

  // The first call gives the box and the second commits it. The modifier is down for both, and its
  // release is delivered too, or it would still be held for the next box.
  void SelectBox(Vector3 corner, Vector3 opposite, std::optional<Key> modifier = {}) {
    if (modifier) script::KeyDown(*modifier);
    script::Deliver();
    Track().SelectObjects({PickKind::Box, OnScreen(corner), OnScreen(opposite)});
    Track().SelectObjects(PickKind::Commit);
    if (modifier) script::KeyUp(*modifier);
    script::Deliver();
  }
};

TEST_F(TrackView, FindsPlacesSpansEndsAndPointsUnderThePointer) {
  CRailWay& way = LayStraight({}, 200);
  Aim({0, 0, 100}, 0, 80, 250);
  Show("track_straight");

  // From 1 m beside the track at z = 59, the pointer is taken to the place at z = 60, which is 200
  // - 60 = 140 m from end 1.
  Track().SelectObjects({PickKind::Spot, OnScreen({1, kRailTop, 59})});
  ASSERT_TRUE(RailScreenPick);
  EXPECT_EQ(RailScreenPick.found.end, 1);
  EXPECT_NEAR(RailScreenPick.found.distance, 140, 0.001);
  EXPECT_THAT(RailScreenPick.found.frame.pos, IsAt({0, kRailTop, 60}));
  Track().SelectObjects({PickKind::Spot, OnScreen({40, 0, 60})});
  EXPECT_FALSE(RailScreenPick);
  Track().SelectObjects({PickKind::Point, OnScreen({0, 0, 140})});
  EXPECT_EQ(RailScreenPick.found.span, 2u);
  Track().SelectObjects({PickKind::Ends, OnScreen({0, 0, 197})});
  EXPECT_THAT(RailScreenPick.found.frame.dir, IsAt(kAxisZ));

  // The branch cuts the rail way at 100 m, and no free end is left there to find. The first half
  // stays in way, so its connector 1 is the new point; the connector at z = 0 is no point and is
  // passed over.
  Lay({NodeAt({0, 0, 100}, kAxisZ)}, {{20, 0, 180}});
  Track().SelectObjects({PickKind::Ends, OnScreen({0, 0, 100})});
  EXPECT_FALSE(RailScreenPick);
  Track().SelectRailConnectors({PickKind::Point, OnScreen({0, 0, 0})});
  EXPECT_FALSE(ConnectorPick);
  Track().SelectRailConnectors({PickKind::Point, OnScreen({0, 0, 103})});
  EXPECT_EQ(ConnectorPick.found, &way.Connector(1));

  // The side of a point that is full offers no place.
  EXPECT_THAT(NodeAt({0, 0, 100}, kAxisZ).frame.dir, IsAt(-kAxisZ));
}

TEST_F(TrackView, ABoxReplacesTheSelectionShiftAddsAndCtrlTakesAway) {
  CRailWay& way = LayStraight({}, 400);
  Aim({0, 0, 200}, 0, 80, 500);
  Show("track_long");
  const auto flags = [&] {
    return std::array{way.SpanFlags(1), way.SpanFlags(2), way.SpanFlags(3), way.SpanFlags(4)};
  };
  using Flags = std::array<unsigned, 4>;
  // Spans are numbered from 1 and cover 100 m each here. The second box is drawn from its far
  // corner back and without a key, so span 2 takes the place of span 1.
  SelectBox({-9, 0, 0}, {9, 0, 100});
  SelectBox({9, 0, 200}, {-9, 0, 100});
  EXPECT_EQ(flags(), (Flags{0, kSelected, 0, 0}));
  SelectBox({-9, 0, 200}, {9, 0, 400}, Key::LeftShift);
  EXPECT_EQ(flags(), (Flags{0, kSelected, kSelected, kSelected}));
  SelectBox({-9, 0, 200}, {9, 0, 300}, Key::RightCtrl);
  EXPECT_EQ(flags(), (Flags{0, kSelected, 0, kSelected}));
}

TEST_F(TrackView, PicksLightsUpAndForgetsPiersPolesAndWire) {
  options = Viaduct(2);
  const LaidTracks laid = Lay({{0, 12, 0}, {0, 12, 120}, {90, 12, 160}});
  Aim({4, 10, 45}, 140, 15, 60);
  // Nothing has this colour yet, so the green counted further down comes from the highlights.
  EXPECT_EQ(CountPixels(Show("track_viaduct"), kSelectedColor), 0);

  const Vector3 shaft{0, 5, 40};
  CLine& line = Track().Lines().back();
  const CPoleLink arm = line.Links()[1];
  // The three picks stand side by side: each call sets its own and leaves the others.
  Track().SelectPiers({PickKind::Point, OnScreen(shaft)});
  Track().SelectLines({PickKind::Point, OnScreen((line.Links()[0].ArmPos() + arm.ArmPos()) / 2)});
  Track().SelectPoles({PickKind::Spot, OnScreen(arm.ArmPos())});
  ASSERT_TRUE(PierPick && LinePick && PoleArmPick);
  EXPECT_EQ(LinePick.found, &line);
  EXPECT_TRUE(PoleArmPick.found.IsSameArm(arm));
  EXPECT_EQ(Track().FindLine(arm, line.Links()[0]), &line);

  PierPick.found->flags = line.flags = arm.pole->flags = kSelected;
  laid[1][0]->SpanFlags(1) = kMarked;
  laid[2][1]->SpanFlags(1) = laid[2][1]->SpanFlags(2) = kSelected;
  const ScopedValue shown(EditRailFlags, {.railWays = true, .piers = true, .poles = true, .lines = true});
  EXPECT_GT(CountPixels(Show("track_highlights", DrawPolePickMarker), kSelectedColor), 100);
  EXPECT_GT(GreenOf(ColorAt(shaft)), RedOf(ColorAt(shaft)) + 100);

  // A pick points at its object, so it must not outlast a deletion; the line's goes too, though
  // only piers and poles are named here.
  EXPECT_TRUE(Track().DeletePier(nullptr) && Track().DeletePole(nullptr));
  EXPECT_FALSE(PierPick || LinePick || PoleArmPick);
}

TEST_F(TrackView, MovingTrackLooksLikeTrackThatStandsStill) {
  CRailWay& way = *Lay({{0, 0, 0}, {0, 0, 40}, {40, 0, 40}})[0][0];
  Aim({5, 0, 20}, 60, 25, 15);
  const Image still = Show("track_curve");
  way.SetSavedSplits(true);
  const Image moving = Show("track_moving");
  int differing = 0;
  // Small differences in colour pass, and fewer than 500 of the 1024 x 640 pixels may go beyond
  // them.
  for (std::size_t i = 0; i < still.pixels.size(); ++i)
    differing += ColorDistance(still.pixels[i], moving.pixels[i]) > 8;
  EXPECT_LT(differing, 500);

  // The place and its colour are copied before the track moves 500 m away. The camera stays, so
  // the same pixel must then show something else.
  const Vector3 onTrack = way.Frames()[way.Frames().size() / 3].pos;
  const Color ballast = ColorAt(onTrack);
  way.FollowSavedSplits(Matrix4::Translation({500, 0, 0}));
  Show("track_moved");
  EXPECT_GT(ColorDistance(ColorAt(onTrack), ballast), 8);
}

TEST_F(TrackView, PreviewsAChainAndMarksWarpsAndPoints) {
  options = Electrified(2);
  LayOval({}, 80, 50);
  options = PlainTrack();
  // The outer track of the oval runs at x = 50 + 2; the spur cuts it there and makes the point
  // whose marker is drawn below.
  CRailWay& spur = *Lay({NodeAt({52, 0, 20}, -kAxisZ)}, {{75, 0, -50}})[0][0];
  CRailWay& siding = LayStraight({-10, 0, -30}, 40);
  CRailWay* const warp = Layout().Warps().Connect(spur.EndNode(1), siding.EndNode(0));

  TrackChain chain;
  chain.Add({});
  chain.AttachTrackEnd(NodeAt({-10, 0, 10}, kAxisZ), 1);
  for (const Vector3 point : {Vector3{-10, 0, 60}, {90, 0, 50}, {110, 5, -20}}) {
    chain.Add(point);
    chain.Current().SetPosition(point, {});
  }
  Aim({20, 0, 0}, 70, 50, 200);
  const Image frame = Show("track_guide", [&] {
    DrawPickedWarpEnds();
    chain.Draw(options);
    spur.Connector(0).DrawMarker(0, true);
  });
  EXPECT_GE(CountPixels(frame, 0xFF0080FF), 2 * 30);  // The boxes at the warp's ends.
  EXPECT_GT(CountPixels(frame, kWhite), 30);

  // The pointer is 2 m from the siding's start, which was given second to Connect and so is the
  // warp's end 1.
  Layout().Warps().Pick({PickKind::Point, OnScreen({-10, 0, -28})});
  EXPECT_EQ(WarpPick.found, (CRailEndRef{1, warp}));
}

}  // namespace
}  // namespace maravel
