// Thousands of edits in any order, as a careless user makes them. MARAVEL_SOAK_EDITS asks for more.
#include <cstdlib>
#include <random>

#include "layout/track/track_observer.h"
#include "track_test.h"

namespace maravel {
namespace {

// Above this count Edit only deletes track, so the layout does not grow with the length of the
// run.
constexpr std::size_t kEnoughRailWays = 60;
constexpr int kEnoughScenes = 3;

class RandomEdits : public TrackTest, public testing::WithParamInterface<unsigned> {
 protected:
  void Edit() {
    using Action = void (RandomEdits::*)();
    // The weights add up to 100, the range of the draw. A draw of 45 falls to 15, then to 3, then
    // to -12, which runs Relink. With a smaller sum, some draws would do nothing.
    constexpr std::pair<Action, int> kActions[] = {
        {&RandomEdits::LayChain, 30},    {&RandomEdits::Split, 12},         {&RandomEdits::Relink, 15},
        {&RandomEdits::DeleteTrack, 10}, {&RandomEdits::DeleteFittings, 8}, {&RandomEdits::Warp, 10},
        {&RandomEdits::NameBlock, 4},    {&RandomEdits::Move, 4},           {&RandomEdits::ChangeScene, 6},
        {&RandomEdits::SaveAndLoad, 1},
    };
    // Split, Relink and Move pick from the rail ways, and with none there Below would divide by
    // zero.
    if (Track().RailWays().empty()) return LayChain();
    if (Track().RailWays().size() > kEnoughRailWays) return DeleteTrack();
    int choice = Below(100);
    for (const auto& [action, weight] : kActions) {
      if ((choice -= weight) < 0) return (this->*action)();
    }
  }

 private:
  // The bare remainder gives a seed the same draws with any standard library, which a standard
  // distribution would not. The limit must not be 0.
  int Below(std::size_t limit) { return static_cast<int>(random_() % limit); }
  bool OneIn(int count) { return Below(count) == 0; }

  template <class Objects>
  auto& AnyOf(Objects& objects) {
    return *std::next(objects.begin(), Below(objects.size()));
  }

  // On a coarse grid, so that points often coincide or line up.
  Vector3 AnyPoint() {
    const auto upTo = [&](int count) { return static_cast<float>(Below(count)); };
    // The height is 0 one time in six and otherwise 8, while x and z are multiples of 40 up to
    // 240.
    return {40 * upTo(7), OneIn(3) ? 8 * upTo(2) : 8, 40 * upTo(7)};
  }

  CTrackNode AnyNode() {
    if (Track().RailWays().empty()) return {};
    CRailWay& way = AnyOf(Track().RailWays());
    if (OneIn(3)) return way.EndNode(Below(2));
    const Vector3 from = AnyOf(way.Frames()).pos, to = AnyOf(way.Frames()).pos;
    // The point lies at most 4% of the way from one frame to another, so it is often at a frame or
    // close to it. On a bend it can lie beside the rail, and if nothing is picked there, an end
    // serves.
    Track().SelectNear(Lerp(from, to, static_cast<float>(Below(5)) / 100));
    return RailWorldPick ? RailWorldPick.found : way.EndNode(Below(2));
  }

  Nodes AnyNodes() {
    Nodes nodes;
    // An empty list leaves that end of the chain free. Otherwise there is one node per track, so
    // options must be set before this is called.
    if (OneIn(2) || Track().RailWays().empty()) return nodes;
    while (std::ssize(nodes) < options.tracks.trackNum) nodes.push_back(AnyNode());
    return nodes;
  }

  void LayChain() {
    options = std::array{PlainTrack, Electrified, Viaduct}[Below(3)](1 + Below(2));
    if (OneIn(5)) options.tracks.trackNum = 1 + Below(3);
    const Nodes head = AnyNodes(), tail = OneIn(10) ? head : AnyNodes();
    // Each free end needs a point of its own: with both free there are 2 to 4 points, and between
    // two sets of nodes there may be none.
    Points points(Below(3) + (head.empty() ? 1 : 0) + (tail.empty() ? 1 : 0));
    for (Vector3& point : points) point = AnyPoint();
    Lay(head, points, tail);
  }

  float TotalLength() const {
    double length = 0;
    for (const CRailWay& way : Track().RailWays()) length += way.GetLength();
    return static_cast<float>(length);
  }

  void Split() {
    const float before = TotalLength();
    const CTrackNode node = AnyNode();
    // Measured before the cut changes the rail way. Only a node on the track has to keep the total
    // length, as a cut beside it may bend the track.
    const bool onTrack = node.railWay->DistanceTo(node.frame.pos) < 0.01f;
    node.railWay->Split(node);
    if (onTrack) {
      EXPECT_NEAR(TotalLength(), before, 0.01 + before * 1e-5);
    }
  }

  void Relink() {
    // Both may be the same rail way, and even the same end, so refused links are tried as well.
    CRailWay &way = AnyOf(Track().RailWays()), &other = AnyOf(Track().RailWays());
    const int end = Below(2), otherEnd = Below(2);
    switch (Below(3)) {
      case 0: way.JoinEnds(end, other, otherEnd); break;
      case 1: way.BranchEnd(end, other, otherEnd); break;
      default: way.DetachEnd(end);
    }
  }

  void SelectSomeTrack() {
    for (CRailWay& way : Track().RailWays()) {
      const int spans = static_cast<int>(way.Frames().size()) - 1;
      // Three times in four the first span lies past the last, which only clears the rail way's
      // flags. Otherwise the selection runs from span 1, to a random span or to the end.
      const int first = OneIn(4) ? 1 : spans + 1, last = OneIn(3) ? 1 + Below(spans) : spans;
      for (int span = 1; span <= spans; ++span)
        way.SpanFlags(span) = first <= span && span <= last ? kSelected : 0;
    }
  }

  void DeleteTrack() {
    SelectSomeTrack();
    Track().DeleteSelectedRailWays();
    if (!Layout().Warps().Warps().empty() && OneIn(4)) Select(AnyOf(Layout().Warps().Warps()));
    Layout().Warps().DeleteSelected();
    for (const CRailWay& way : Track().RailWays()) ASSERT_FALSE(way.IsSelected());
    for (const CRailConnector& connector : Track().Connectors()) ASSERT_GT(connector.LinkCount(), 0);
  }

  void DeleteFittings() {
    if (!Track().Piers().empty()) Track().DeletePier(&AnyOf(Track().Piers()));
    if (!Track().Lines().empty()) Track().DeleteLine(&AnyOf(Track().Lines()));
    if (!Track().Poles().empty()) Track().DeletePole(&AnyOf(Track().Poles()));
  }

  // The first end waits, across other edits and scenes, as it does in the editor.
  void Warp() {
    if (!firstWarpEnd_.IsAttached()) {
      firstWarpEnd_ = AnyNode();
      return;
    }
    // The stored end is emptied whether or not a warp comes of it, so the next call starts with a
    // first end again.
    Layout().Warps().Connect(std::exchange(firstWarpEnd_, {}), AnyNode());
  }

  void NameBlock() {
    SelectSomeTrack();
    Track().SetRailBlockOfSelected("Block");
  }

  void Move() {
    CRailWay& way = AnyOf(Track().RailWays());
    if (!way.IsMoving()) way.SetSavedSplits(true);
    way.FollowSavedSplits(Matrix4::Rotation(kAxisY, static_cast<float>(Below(10)) / 100));
  }

  void ChangeScene() {
    if (OneIn(4)) return Layout().RemoveScene(*AnyOf(Layout().Scenes()));
    if (Layout().SceneCount() < kEnoughScenes) Layout().AddScene(Scene().SurfacePlugin());
    Layout().NextScene(false);
  }

  void SaveAndLoad() {
    const auto census = [&] {
      return std::array{Track().Connectors().size(), Track().RailWays().size(),
                        Track().Piers().size(),      Track().Lines().size(),
                        Track().Poles().size(),      Layout().Warps().Warps().size()};
    };
    const auto before = census();
    const std::optional<LayoutFault> fault = Reload();
    ASSERT_FALSE(fault) << fault->parseError;
    EXPECT_EQ(census(), before);
  }

  std::mt19937 random_{GetParam()};
  CTrackNode firstWarpEnd_;
  // Drops the waiting end when the watch reports, so that Warp picks a new one. Declared after the
  // node it clears, it is destroyed before it.
  TrackWatch watch_{[this] { firstWarpEnd_.Clear(); }};
};

TEST_P(RandomEdits, KeepTheLinksWhole) {
  const char* const asked = std::getenv("MARAVEL_SOAK_EDITS");
  // A failed check inside an edit returns from that edit alone, so HasFailure is what ends the
  // loop. Text that is not a number counts as 0 edits.
  for (int edit = 0, count = asked ? std::atoi(asked) : 1000; edit < count && !HasFailure(); ++edit) {
    Edit();
    ASSERT_EQ(LinkFault(), "") << "after edit " << edit;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace maravel
