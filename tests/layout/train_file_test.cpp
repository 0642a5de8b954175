// Trains over time: long runs, repeated runs, and runs that are broken by a save and a load.
#include <gtest/gtest.h>
#include <malloc.h>

#include <regex>

#include "foundation/core/random.h"
#include "layout/layout_file.h"
#include "layout/train/rail_blocks.h"
#include "support/observers.h"
#include "support/scripted_input.h"
#include "support/train_rig.h"
#include "ui/command.h"
#include "ui/modal_queue.h"

namespace maravel {
namespace {

// HoldsRailBlock finds the block by this text, so it must match the name that AddSingleLine gives
// the block; otherwise no train would count as sharing it.
constexpr std::string_view kSingleLine = "Single line";

// Three unlike trains on a ring with a station, a passing loop, a limit and a detour through another scene,
// and two more that share a single line.
class BusyLayout : public TrainRig {
 public:
  // Callers choose what the point at {2, -190} does: a random choice for soaking, or a fixed
  // sequence of left and right, which draws no random numbers, where a loaded run has to match the
  // first one.
  explicit BusyLayout(std::initializer_list<PointChoice> atTheLoop) {
    CScene* const home = CurrentScene;
    SetTimetable(AddStation({}), {Stay(20), Stay(5, 0.2f), Stay(45, -0.3f)});
    // These two lines leave the ring open between z = 0 and z = -100 at x = 502. The last rail way
    // before the gap is kept as exit and the first one after it as entry, and the two warps below
    // close the ring through the other scene.
    CRailWay* const exit = Lay({{2, 50}, {2, 500}, {502, 500}, {502, 0}}).back();
    CRailWay* const entry = Lay({{502, -100}, {502, -500}, {2, -500}, {2, -50}}).front();
    Lay({{-2, 50}, {-2, 90}, {2, 150}, {2, 190}});
    Lay({{-2, -50}, {-2, -90}, {2, -150}, {2, -190}});
    SetRoutine(PointAt({2, -190}), nullptr, atTheLoop);

    // The new scene becomes the current one, so the detour is laid in it. The first scene has to
    // be current again before the trains are put on its track.
    AddScene();
    const std::vector<CRailWay*> detour = Lay({{0, 0}, {0, 200}, {200, 200}});
    SetSpeedLimit(detour, 60);
    Warp(*exit, *detour.front());
    Warp(*detour.back(), *entry);
    home->MakeCurrent(ActivateCamera::No);

    Put(AddTrain(3), {2, 20}, {0, 1}, StartDirection::Forward);
    Put(AddTrain(2), {502, 100}, {0, -1}, StartDirection::Forward);
    // Starts without cars and gets them by name. This has to happen before Put, because AddCar
    // refuses a train that stands on the track.
    CTrainGroup& steam = AddTrain(0);
    for (const char* car : {"Dipper01", "Linnet01", "Linnet01"}) steam.AddCar(TrainPlugin(car), false);
    Put(steam, {502, -200}, {0, -1}, StartDirection::Forward);
    AddSingleLine(-500);
  }
};

std::string TextWithoutDate() {
  const std::string text = LayoutToText(*CurrentLayout);
  // Drops all that precedes the first "Time{", so that texts saved at different moments can
  // compare equal. Without that mark find returns npos and substr throws.
  return text.substr(text.find("Time{"));
}

struct Snapshot {
  Vector3 front;
  float speed;
  TrainState state;
};

// Entries follow the order of TrainGroups, so entry i of two snapshots means the same train only
// while that order stays the same.
std::vector<Snapshot> TakeSnapshots() {
  std::vector<Snapshot> snapshots;
  for (const auto& train : CurrentLayout->TrainGroups()) {
    snapshots.push_back({TrainRig::FrontOf(*train), train->CurrentSpeed(), train->State()});
  }
  return snapshots;
}

std::string Replaced(const std::string& text, const char* pattern, const char* replacement) {
  std::string result = std::regex_replace(text, std::regex(pattern), replacement);
  // A pattern that matches nothing would leave the text whole, and the caller would then test an
  // undamaged file. Note that regex_replace changes every match, not just the first.
  EXPECT_NE(result, text) << pattern;
  return result;
}

// Whether the train holds the block of the single line together with another.
bool SharesTheSingleLine(const CTrainGroup& train) {
  // The train itself is skipped, or a train alone in the block would count as sharing it.
  return std::ranges::any_of(CurrentLayout->TrainGroups(), [&](const auto& other) {
    return other.get() != &train && HoldsRailBlock(kSingleLine, train) && HoldsRailBlock(kSingleLine, *other);
  });
}

TEST(TrainSoakTest, TrainsKeepRunningAndKeepApart) {
  constexpr int kRound = 10'000;
  SCOPED_TRACE(testing::Message() << "seed " << TrainRig::SeedSoak());
  BusyLayout layout({PointChoice::Random});
  const auto& trains = CurrentLayout->TrainGroups();

  std::size_t memory = 0;
  for (int round = 0; round < TrainRig::SoakSteps() / kRound; ++round) {
    // Indexed by train->number, so the numbers have to run from 0 to one less than the count of
    // trains.
    std::vector<float> metres(trains.size());
    for (int step = 0; step < kRound; ++step) {
      layout.Step(1);
      ASSERT_EQ(TrainRig::FindTrainFault(), "") << "step " << round * kRound + step;
      // The absolute value lets a train that runs backward gain distance too, instead of
      // cancelling what it covered before.
      for (const auto& train : trains) metres[train->number] += std::abs(train->CurrentSpeed()) / kMetreAStep;
    }
    for (const auto& train : trains) {
      ASSERT_TRUE(train->IsEnabled()) << "train " << train->number << ", round " << round;
      // The distance starts from zero in each round, so a train that gets stuck late in a long run
      // is still noticed.
      ASSERT_GT(metres[train->number], 500) << "train " << train->number << ", round " << round;
    }
    // The first round sets the mark, once the allocations that happen only at the start are done.
    // Later rounds may stand at most 64 KiB above it, which a steady leak would exceed in time.
    if (round == 0) memory = mallinfo2().uordblks;
    EXPECT_LT(mallinfo2().uordblks, memory + 64 * 1024);
  }
}

// Splits and couples, and trains that run into each other, also inside the rail block.
TEST(TrainSoakTest, RandomDrivingAndEditingBreakNoRule) {
  SCOPED_TRACE(testing::Message() << "seed " << TrainRig::SeedSoak());
  BusyLayout layout({PointChoice::Random});
  const auto anyOf = [](auto& list) -> auto& {
    // An empty list would mean a remainder by zero, so callers check lists that can be empty. The
    // result is a reference, since the elements may be owning pointers that cannot be copied.
    return *std::next(list.begin(), Random() % std::ssize(list));
  };
  bool coupling = false;    // Alt is held in every other round, and whenever a train is driven to couple.
  bool restarting = false;  // Only then may the number of cars that run change.
  // Takes a train off the track and puts it back at one of some random places where it fits, if any.
  const auto putBack = [&](CTrainGroup& train, const std::function<CTrackNode()>& place) {
    // Tells the round to count the cars on the track after the action instead of before it,
    // because ten failed tries leave this train off the track.
    restarting = true;
    train.Stop();
    for (int tries = 0; tries < 10 && !train.IsEnabled(); ++tries)
      train.Start(place(), StartDirection::Forward);
  };
  const auto anywhere = [&] {
    CRailWay& way = anyOf(CurrentScene->Track().RailWays());
    return CTrackNode{.end = Random() % 2, .distance = RandomFraction() * way.GetLength(), .railWay = &way};
  };
  const auto inTheBlock = [] {
    return TrainRig::NodeAt({-500, RandomBetween(-190, 190)}, {0, RandomBetween(-1, 1)});
  };

  // The index of an entry is the action number that a failure prints, so a new entry in the middle
  // shifts the numbers of those after it.
  const std::function<void(CTrainGroup&)> actions[] = {
      [](CTrainGroup& train) { train.targetSpeed = RandomBetween(-1, 1) * train.Performance().maxVelocity; },
      [](CTrainGroup& train) { train.targetSpeed = -train.targetSpeed; },
      [](CTrainGroup& train) { train.Split(Random() % 3); },
      [](CTrainGroup&) { CurrentSimulation.manualControl = Random() % 2; },
      [](CTrainGroup&) { CurrentSimulation.ignoreAcceleration = Random() % 4 == 0; },
      [&](CTrainGroup&) { anyOf(CurrentScene->Track().Connectors()).TogglePoint(); },
      [&](CTrainGroup&) { layout.Reload(); },
      [&](CTrainGroup& train) {
        if (!train.IsEnabled()) return;
        // Within 30 of the front car, so that the cut often falls under the train or just beside
        // it, where its hold on the track has to be carried over to the new pieces.
        const Vector3 at = train.Cars().front()->pos + Vector3{0, 0, RandomBetween(-30, 30)};
        const CTrackNode node = TrainRig::NodeAt({at.x, at.z}, {0, 1});
        node.railWay->Split(node);
      },
      // One that has been left off the track comes first.
      [&](CTrainGroup& train) {
        const auto& trains = CurrentLayout->TrainGroups();
        const auto off = std::ranges::find_if(trains, [](const auto& other) { return !other->IsEnabled(); });
        putBack(off != trains.end() ? **off : train, anywhere);
      }};

  // Splits a train that stands in the rail block alone, or drives one there toward another to couple. A
  // train of several cars takes the place of one that cannot be split.
  const auto actInTheBlock = [&] {
    // Gathers the trains that hold the block, and those with more than one car, which can be
    // split.
    std::vector<CTrainGroup*> there, several;
    for (const auto& train : CurrentLayout->TrainGroups()) {
      if (HoldsRailBlock(kSingleLine, *train)) there.push_back(train.get());
      if (train->CarCount() > 1) several.push_back(train.get());
    }
    // A lone single car can neither be split nor find a partner here. It is moved elsewhere, and
    // the emptied list leads into the next branch, which brings in a longer train.
    if (there.size() == 1 && there.front()->CarCount() == 1) {
      putBack(*there.front(), anywhere);
      there.clear();
    }
    if (there.empty()) {
      if (!several.empty()) CurrentTrainGroup = anyOf(several);
      return putBack(*CurrentTrainGroup, inTheBlock);
    }
    CTrainGroup& train = *(CurrentTrainGroup = anyOf(there));
    // What remains in the list are possible partners for coupling. If none remain, the train has
    // several cars, because a lone single car was dealt with above.
    std::erase(there, &train);
    // Under manual control the lever set below is what drives the train. Setting coupling here
    // overrides the choice made for the round, so Alt is held even in odd rounds.
    CurrentSimulation.manualControl = coupling = true;
    if (there.empty() || (Random() % 4 == 0 && train.CarCount() > 1)) {
      // Keeps the split inside the train: with 4 cars the remainder is 0 to 2, so the front part
      // keeps 1 to 3 cars.
      train.Split(1 + Random() % std::max(train.CarCount() - 1, 1));
      // The rear part may come straight back.
      CTrainGroup* const rear = CurrentLayout->GetTrainGroupByIndex(train.number + 1);
      // The rear part is made current because only the current train couples, and its positive
      // lever drives it toward the part in front.
      if (rear && Random() % 2) CurrentTrainGroup = rear, rear->targetSpeed = RandomBetween(5, 30);
      return;
    }
    const Vector3 other = anyOf(there)->Cars().front()->pos;
    // The sign of the lever follows the end that is nearer to the partner. With the front car at
    // 50, the last car at 10 and the partner at 100, 50 is less than 90, so the train drives
    // forward.
    const bool ahead = Distance(train.Cars().front()->pos, other) < Distance(train.Cars().back()->pos, other);
    train.targetSpeed = RandomBetween(5, 30) * (ahead ? 1 : -1);
  };

  constexpr int kRandomRound = 100;
  constexpr int kInTheBlock = -1;
  int splitsInTheBlock = 0, couplesInTheBlock = 0;
  for (int round = 0; round < TrainRig::SoakSteps() / kRandomRound; ++round) {
    CurrentTrainGroup = anyOf(CurrentLayout->TrainGroups()).get();
    const int action = Random() % 4 == 0 ? kInTheBlock : Random() % std::ssize(actions);
    // Both flags are set before the action runs, since actInTheBlock and putBack may change them.
    coupling = round % 2 == 0;
    restarting = false;
    // Counted before the action, so that cars which a split, a reload or a cut throws off the
    // track are missed in the check at the end of the round.
    const int running = TrainRig::CarsOnTrack();
    const int groups = CurrentLayout->TrainGroupCount();
    action == kInTheBlock ? actInTheBlock() : actions[action](*CurrentTrainGroup);
    // A higher count means that a split took place; it counts only if the current part and another
    // train both hold the block afterwards.
    if (CurrentLayout->TrainGroupCount() > groups && SharesTheSingleLine(*CurrentTrainGroup))
      ++splitsInTheBlock;
    (coupling ? script::KeyDown : script::KeyUp)(Key::LeftAlt);
    script::Deliver();
    const int expected = restarting ? TrainRig::CarsOnTrack() : running;
    for (int step = 0; step < kRandomRound; ++step) {
      const int before = CurrentLayout->TrainGroupCount();
      layout.Step(1);
      ASSERT_EQ(TrainRig::FindTrainFault(), "") << "round " << round << ", action " << action;
      // Only the current train couples.
      if (CurrentLayout->TrainGroupCount() < before && HoldsRailBlock(kSingleLine, *CurrentTrainGroup))
        ++couplesInTheBlock;
    }
    ASSERT_EQ(TrainRig::CarsOnTrack(), expected) << "round " << round << ", action " << action;
    ClearModalQueue();
    DestroyRetiredObjects();
  }
  ReleaseAllInput();
  script::Deliver();
  std::printf("%d splits and %d couples in the block\n", splitsInTheBlock, couplesInTheBlock);
  // Both events depend on chance, so a run shorter than kShortSoak is not required to have seen
  // them.
  if (TrainRig::SoakSteps() >= TrainRig::kShortSoak) {
    EXPECT_GT(splitsInTheBlock, 0);
    EXPECT_GT(couplesInTheBlock, 0);
  }
}

TEST(TrainFileTest, TheSameSeedSavesTheSameText) {
  const auto run = [](std::uint32_t seed) {
    // Seeding comes before the layout is built, so that random numbers drawn while building follow
    // the seed as well.
    SeedRandom(seed);
    BusyLayout layout({PointChoice::Random});
    layout.Step(10'000);
    return TextWithoutDate();
  };
  const std::string first = run(5);
  // A plain comparison inside EXPECT_TRUE keeps a failure from printing two whole layouts. The run
  // with another seed shows that chance really reaches the saved text.
  EXPECT_TRUE(run(5) == first);
  EXPECT_FALSE(run(6) == first);
}

TEST(TrainFileTest, ALoadedRunGoesOnAsTheUnbrokenOne) {
  constexpr int kLegs = 16, kLeg = 613;
  BusyLayout layout({PointChoice::Left, PointChoice::Right, PointChoice::Right});
  std::vector<std::string> saved;
  std::vector<std::vector<Snapshot>> reached;
  for (int leg = 0; leg < kLegs; ++leg) {
    // Each text is taken at the start of its leg and each snapshot at its end, so saved[leg] run
    // for one leg has to arrive at reached[leg].
    saved.push_back(LayoutToText(*CurrentLayout));
    layout.Step(kLeg);
    reached.push_back(TakeSnapshots());
  }

  for (int leg = 0; leg < kLegs; ++leg) {
    layout.Load(saved[leg]);
    // Loading takes one step itself, so 612 more make up the 613 of the leg.
    layout.Step(kLeg - 1);
    const std::vector<Snapshot> now = TakeSnapshots();
    for (std::size_t i = 0; i < now.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "leg " << leg << ", train " << i);
      EXPECT_LT(Distance(now[i].front, reached[leg][i].front), 0.05);
      EXPECT_NEAR(now[i].speed, reached[leg][i].speed, 0.05);
      EXPECT_EQ(now[i].state, reached[leg][i].state);
    }
  }
}

// Saved while it brakes with its front beyond a through platform, a train goes on once it has called there;
// also from a file that names no platform for it.
TEST(TrainFileTest, ATrainStoppingBeyondAThroughPlatformLoadsToGoOn) {
  TrainRig rig;
  TrainRig::SetTimetable(rig.AddStation({}), {TrainRig::Stay(30)});
  rig.Lay({{2, -50}, {2, -900}});
  rig.Lay({{2, 50}, {2, 900}});
  // Six cars of 20 make 120, more than the 100 between the two rail ways laid here, so the front
  // runs past z = 50 before the train stands.
  CTrainGroup& train = TrainRig::AddTrain(6);
  TrainRig::Put(train, {2, -600}, {0, 1}, StartDirection::Forward);
  TrainRig::StepUntil([&] { return TrainRig::FrontOf(train).z > 55; });
  ASSERT_EQ(train.State(), TrainState::Stopping);
  const std::string text = LayoutToText(*CurrentLayout);

  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "with its platform" : "without");
    rig.Load(named ? text : Replaced(text, R"(\tPlatform = \w+;)", "\tPlatform = 00000000;"));
    const CTrainGroup& loaded = *CurrentLayout->GetTrainGroupByIndex(0);
    TrainRig::StepUntil([&] { return loaded.State() == TrainState::DoorsOpen; });
    // Waiting for open doors first proves that the stop was kept. Only then does renewed movement
    // show which way the train leaves.
    TrainRig::StepUntil([&] { return loaded.CurrentSpeed() != 0; });
    EXPECT_FALSE(loaded.IsReversed());
  }
}

TEST(TrainFileTest, ABlockThatIsOnlyReservedStaysWithItsHolder) {
  TrainRig rig;
  const auto [first, second] = rig.AddSingleLine(0);
  // The first waits before the block, which the second has reserved but not reached.
  first->Stop();
  // With the first train off the track, it is left to the second to reserve the block, and the
  // wait ends as soon as a holder is named.
  rig.StepUntil([] { return GetRailBlockHolder("Single line") != nullptr; });
  ASSERT_TRUE(rig.Put(*first, {0, -200.5f}, {0, 1}, StartDirection::Forward));
  rig.Reload();
  // After a reload the trains are looked up again by index, as the old pointers belong to the
  // layout before it. Index 1 is the second train.
  EXPECT_EQ(GetRailBlockHolder("Single line"), CurrentLayout->GetTrainGroupByIndex(1));
}

TEST(TrainFileTest, AManualLayoutTakesNoAutomaticStepAsItLoads) {
  TrainRig rig;
  rig.AddStation({});
  CurrentSimulation.manualControl = true;
  rig.Put(rig.AddTrain(1), {2, 0}, {0, 1}, StartDirection::Forward);
  const std::string text = LayoutToText(*CurrentLayout);
  // The settings in force while loading are automatic, while the file says manual. If the step
  // taken by loading ran before the file's setting applied, the station could change the train's
  // state from Running.
  CurrentSimulation.manualControl = false;
  PublishSimulationSettings();
  rig.Load(text);
  EXPECT_EQ(CurrentLayout->GetTrainGroupByIndex(0)->State(), TrainState::Running);
}

TEST(TrainFileTest, DamagedTrainsLoadOffTheTrackOrAreRefused) {
  TrainRig rig;
  rig.SetRailBlock(rig.Lay({{0, 0}, {0, 100}}), "A");
  rig.Lay({{0, 100}, {0, 600}});
  // Two cars reach from z = 110 back to z = 70, so the front stands outside block "A" and the rear
  // inside it. The train therefore has a block to give up when it loads off the track.
  rig.Put(rig.AddTrain(2), {0, 110}, {0, 1}, StartDirection::Forward);
  rig.Step(1);
  const std::string text = LayoutToText(*CurrentLayout);

  // Each case damages one kind of entry and says whether the train still stands on the track
  // afterwards. In a replacement, $1 and $2 put back what the groups of the pattern matched.
  const struct {
    const char *pattern, *replacement;
    bool onTrack;
  } cases[] = {{R"(\t\tTrain\{[^}]*\}\n)", "", false},
               {R"((GroupEnd1\{[^}]*, )\w+;)", "$1 00000000;", false},
               {R"(Enabled = yes;[^@]*?\n\t\tPlatform = \w+;)", "Enabled = no;", false},
               {R"(PointList = \w+;)", "", true},
               {R"((PointList = )(\w+);)", "$1$2, $2, 0000FFFF;", true},
               {R"((Seeker\{[^}]*, )\w+;)", "$1 00000000;", true},
               {R"(CurrentSpeed = [^;]+;)", "CurrentSpeed = 99999999999999999999999999999999.0;", true},
               {R"(TrainPlugin = "\w+")", R"(TrainPlugin = "")", true}};
  for (const auto& [pattern, replacement, onTrack] : cases) {
    SCOPED_TRACE(pattern);
    rig.Load(Replaced(text, pattern, replacement));
    EXPECT_EQ(CurrentLayout->GetTrainGroupByIndex(0)->IsEnabled(), onTrack);
    // A train that loads off the track must not keep the block, or it would bar other trains from
    // it.
    EXPECT_TRUE(onTrack || !GetRailBlockHolder("A"));
    rig.Step(10);
    EXPECT_EQ(TrainRig::FindTrainFault(), "");
  }
  // Unlike the cases above, these values are not repaired: the load has to end in a fatal message.
  EXPECT_NE(FatalMessageOf([&] { rig.Load(Replaced(text, "Location = .", "Location = 2")); }), "");
  for (const char* state : {"State = 4;", "State = -1;"}) {
    EXPECT_NE(FatalMessageOf([&] { rig.Load(Replaced(text, R"(State = \d;)", state)); }), "") << state;
  }
}

}  // namespace
}  // namespace maravel
