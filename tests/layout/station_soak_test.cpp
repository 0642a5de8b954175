// Trains that keep to random timetables at through stations and termini of every length, for a long time.
//
// Each train has a straight line of its own along z, from a buffer at z = 0 to one at its length, with
// platforms of random lengths on it; a platform that reaches a buffer is a terminus that way. Checked after
// every step: a train turns back only at a buffer, at a terminus, or where its step says Reverse, and having
// called there it leaves the other way; its doors open only where some of it stands at the platform that it
// stops at, and at no platform that it is to pass; and it departs in the step in which its stay or its time
// of departure is reached.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>

#include "foundation/core/random.h"
#include "layout/frame_state.h"
#include "layout/scene/station.h"
#include "support/train_rig.h"

namespace maravel {
namespace {

constexpr float kLineSpacing = 100;
constexpr float kArrivalRange = 1;       // A train that halts this close to its stop point has arrived there.
constexpr float kBufferRange = 2;        // A train turns at a buffer that its front has reached, near enough.
constexpr double kTimeTolerance = 1e-8;  // Days: a thousandth of a second.

struct PlatformPlan {
  int line;
  float start, end;  // Along z.
  bool stoppable;
  bool atNorthBuffer = false;
  std::vector<CDiaElement> steps;  // One for each train.

  // Its track ends in a buffer that way.
  bool IsTerminus(int direction) const { return direction > 0 ? atNorthBuffer : start == 0; }
};

struct LinePlan {
  float x, length;
};

// What a train was last seen doing.
struct Watch {
  int direction = 0;  // +1 toward north; 0 before the first look.
  float lead = 0;     // Where its leading end was.
  TrainState state = TrainState::Running;
  bool mayTurn = false;             // It stands at a terminus, or its step says Reverse.
  int turnFrom = 0;                 // Having arrived there, it is to leave the other way than this.
  std::optional<double> departure;  // Days.
  bool arrivedInTheLastStep = false;
  bool frontBeyond = false;  // It stands with its front beyond a platform that it is to go on from.
};

float ZOf(const CRailLocation& at) {
  const float from = at.railWay->Connector(at.end).Pos().z, to = at.railWay->Connector(1 - at.end).Pos().z;
  return from + (to - from) * at.distance / at.railWay->GetLength();
}

CDiaElement RandomStep(int timeScale) {
  CDiaElement step;
  const int action = Random() % 10;
  step.action = action < 2 ? DiaAction::Pass : action < 3 ? DiaAction::Return : DiaAction::Stop;
  step.offset = Random() % 3 == 0 ? static_cast<float>(Random() % 3 - 1) : RandomBetween(-1, 1);
  // Times of day only where the clock runs fast, or a train would wait for a day of real time.
  const bool byTheClock = timeScale >= 24 && Random() % 6 == 0;
  step.timeType = byTheClock ? DiaTimeType::Clock : DiaTimeType::Duration;
  const int seconds = byTheClock ? Random() % 24 * 3600 + Random() % 3600 : Random() % 91 * timeScale;
  step.hours = seconds / 3600;
  step.minutes = seconds / 60 % 60;
  step.seconds = seconds % 60;
  return step;
}

double DepartureOf(const CDiaElement& step) {
  const double time = (step.hours + (step.minutes + step.seconds / 60.0) / 60) / 24;
  const double now = CurrentClock.Days(), today = CurrentClock.sumDays + time;
  if (step.timeType == DiaTimeType::Duration) return now + time;
  return today < now ? today + 1 : today;
}

class StationLayout : public TrainRig {
 public:
  static constexpr int kLines = 5;

  StationLayout() {
    static constexpr std::array kDayLengths{9, 7, 5};  // Real time, 24 and 72 times as fast.
    CurrentSimulation.dayLength = kDayLengths[Random() % kDayLengths.size()];
    for (int line = 0; line < kLines; ++line) PlanLine(line);
    for (int line = 0; line < kLines; ++line) AddLineTrain(line);
    for (PlatformPlan& plan : platforms_) {
      for (int train = 0; train < kLines; ++train)
        plan.steps.push_back(RandomStep(CurrentSimulation.GetTimeScale()));
    }
    for (std::size_t index = 0; index < platforms_.size(); ++index) LayPlatform(index);
    Rebind();
  }

  const LinePlan& Line(int index) const { return lines_[index]; }
  // Null for the platforms that the stations' plugin has laid.
  const PlatformPlan* PlanOf(const CPlatform* platform) const {
    const auto found = plans_.find(platform);
    return found == plans_.end() ? nullptr : found->second;
  }

  // Where they lie, and what this line's train is to do there.
  std::string DescribePlatforms(int line) const {
    std::string text;
    for (const PlatformPlan& plan : platforms_) {
      const CDiaElement& step = plan.steps[line];
      if (plan.line != line) continue;
      text += fmt::format(" {}..{}{} ({} at {})", plan.start, plan.end,
                          plan.stoppable ? "" : " passed by all", static_cast<int>(step.action), step.offset);
    }
    return text;
  }

  // Whatever was reloaded.
  void Rebind() {
    plans_.clear();
    const auto& stations = CurrentScene->Stations();  // The newest first.
    for (std::size_t index = 0; index < platforms_.size(); ++index) {
      const CPlatform& platform = stations[platforms_.size() - 1 - index]->Platforms().back();
      const float x = platform.RailWays().front()->Connector(0).Pos().x;
      if (std::abs(x - lines_[platforms_[index].line].x) > 0.1f)
        throw std::logic_error("The stations moved.");
      plans_[&platform] = &platforms_[index];
    }
  }

 private:
  void PlanLine(int line) {
    const float x = static_cast<float>(line) * kLineSpacing;
    float z = 0;
    const auto addPlatform = [&](float start, float end) {
      platforms_.push_back({.line = line, .start = start, .end = end, .stoppable = Random() % 10 != 0});
    };
    if (Random() % 3 == 0) addPlatform(0, z = RandomBetween(12, 250));
    for (int count = Random() % 3; count > 0; --count) {
      const float start = z + RandomBetween(20, 400);
      addPlatform(start, z = start + RandomBetween(12, 250));
    }
    if (Random() % 3 == 0) {
      const float start = z + RandomBetween(20, 400);
      addPlatform(start, z = start + RandomBetween(12, 250));
      platforms_.back().atNorthBuffer = true;
    } else {
      z += RandomBetween(20, 600);
    }
    // Room for the longest train to be put on the track clear of the buffers.
    lines_.push_back({x, std::max(z, 400.0f)});
    if (!platforms_.empty() && platforms_.back().line == line && platforms_.back().atNorthBuffer)
      platforms_.back().end = lines_.back().length;

    // A rail way for each plain stretch, and one or two for each platform.
    std::vector<float> breaks{0, lines_.back().length};
    for (const PlatformPlan& plan : platforms_) {
      if (plan.line != line) continue;
      breaks.insert(breaks.end(), {plan.start, plan.end});
      if (plan.end - plan.start > 40 && Random() % 2) breaks.push_back((plan.start + plan.end) / 2);
    }
    std::ranges::sort(breaks);
    const auto [last, end] = std::ranges::unique(breaks);
    breaks.erase(last, end);
    for (std::size_t i = 1; i < breaks.size(); ++i) Lay({{x, breaks[i - 1]}, {x, breaks[i]}});
  }

  void AddLineTrain(int line) {
    CTrainGroup& train = CurrentLayout->AddTrainGroup();
    for (int cars = 1 + Random() % 12; cars > 0; --cars)
      train.AddCar(TrainPlugin(Random() % 3 ? "Kestrel01" : "Linnet01"), Random() % 2);
    const LinePlan& plan = lines_[line];
    while (!train.IsEnabled()) {
      const float heading = Random() % 2 ? 1.0f : -1.0f;
      const float front = RandomBetween(0, plan.length - train.GetLength() - 10) + train.GetLength() + 5;
      Put(train, {plan.x, heading > 0 ? front : plan.length - front}, {0, heading}, StartDirection::Forward);
    }
  }

  // Its station stands far off, with the plugin's own platforms, and gives it a timetable for each train.
  void LayPlatform(std::size_t index) {
    const PlatformPlan& plan = platforms_[index];
    CStation& station = AddStation({-1000, static_cast<float>(index) * 300});
    CPlatform& platform = station.Platforms().emplace_back(station);
    platform.stoppable = plan.stoppable;
    platform.openDoor = {Random() % 2 == 0, Random() % 2 == 0};
    for (CRailWay& way : CurrentScene->Track().RailWays()) {
      const float a = way.Connector(0).Pos().z, b = way.Connector(1).Pos().z;
      const bool onLine = std::abs(way.Connector(0).Pos().x - lines_[plan.line].x) < 0.1f;
      if (onLine && std::min(a, b) > plan.start - 0.1f && std::max(a, b) < plan.end + 0.1f) {
        way.platform = &platform;
        platform.AddRail(way);
      }
    }
    for (int train = 0; train < kLines; ++train) {
      CElementList& list = station.Timetable().GetList(CurrentLayout->GetTrainGroupByIndex(train));
      list.Clear();
      list.useDefault = false;
      const int element = list.InsertNew(nullptr);
      static_cast<CDiaElement&>(*list.Elements()[element]) = plan.steps[train];
    }
  }

  std::vector<LinePlan> lines_;
  std::deque<PlatformPlan> platforms_;
  std::map<const CPlatform*, const PlatformPlan*> plans_;
};

struct Tally {
  int arrivals = 0, departures = 0, atTermini = 0, turns = 0, onFromBeyond = 0;
};

// The first rule that the train has broken in this step, if any. Under manual control it only looks.
std::string CheckStep(const StationLayout& layout, int number, Watch& watch, double lastNow, Tally& tally) {
  const CTrainGroup& train = *CurrentLayout->GetTrainGroupByIndex(number);
  const LinePlan& line = layout.Line(number);
  const float lead = ZOf(train.GroupEnd(train.IsReversed())),
              trail = ZOf(train.GroupEnd(!train.IsReversed()));
  const int direction = lead > trail ? 1 : -1;
  const TrainState state = train.State();
  const Watch seen = std::exchange(watch, {.direction = direction, .lead = lead, .state = state});
  if (ManualControlActive) return {};
  // It may turn once, before it has run on.
  const bool ranOn = state == TrainState::Running && train.CurrentSpeed() != 0;
  watch.mayTurn = seen.mayTurn && direction == seen.direction && !ranOn;
  watch.departure = seen.departure;
  watch.frontBeyond = seen.frontBeyond;
  watch.turnFrom = seen.turnFrom;

  const bool atBuffer =
      seen.direction > 0 ? seen.lead > line.length - kBufferRange : seen.lead < kBufferRange;
  if (seen.direction != 0 && direction != seen.direction && !atBuffer && !seen.mayTurn) {
    return fmt::format("It turns back at z = {}, with a length of {} m on a line of {} m with platforms{}.",
                       seen.lead, train.GetLength(), line.length, layout.DescribePlatforms(number));
  }
  if (ranOn && seen.turnFrom != 0) {
    if (direction == seen.turnFrom) {
      return fmt::format("It goes on from z = {}, where it was to turn, on a line with platforms{}.", lead,
                         layout.DescribePlatforms(number));
    }
    ++tally.turns;
    watch.turnFrom = 0;
  }
  if (direction == seen.direction && ranOn && seen.frontBeyond) {
    ++tally.onFromBeyond;
    watch.frontBeyond = false;
  }

  if (state == TrainState::DoorsOpen) {
    const PlatformPlan* const plan = layout.PlanOf(train.Platform());
    if (!plan || plan->line != number || !plan->stoppable)
      return "Its doors are open, but it stands at no platform.";
    const CDiaElement& step = plan->steps[number];
    if (step.action == DiaAction::Pass) return "It stops where it is to pass.";
    if (std::max(lead, trail) < plan->start - kArrivalRange ||
        std::min(lead, trail) > plan->end + kArrivalRange) {
      return fmt::format(
          "Its doors open at z = {} to {}, off its platform at {} to {}, on a line with platforms{}.", trail,
          lead, plan->start, plan->end, layout.DescribePlatforms(number));
    }
    // Without acceleration it may see the platform, halt and arrive in one step.
    if (seen.state == TrainState::Stopping || seen.state == TrainState::Running) {
      ++tally.arrivals;
      watch.departure = DepartureOf(step);
      watch.arrivedInTheLastStep = true;
      watch.mayTurn = plan->IsTerminus(seen.direction) || step.action == DiaAction::Return;
      tally.atTermini += plan->IsTerminus(seen.direction);
      watch.turnFrom = watch.mayTurn ? seen.direction : 0;
      const float front = seen.direction > 0 ? lead - plan->end : plan->start - lead;
      watch.frontBeyond = !watch.mayTurn && front > kArrivalRange && !atBuffer;
    }
  } else if (seen.state == TrainState::DoorsOpen || seen.state == TrainState::DoorsClosed) {
    if (state == TrainState::Running && watch.departure) {
      ++tally.departures;
      const double now = CurrentClock.Days(), due = *watch.departure;
      const bool inTime =
          due <= now + kTimeTolerance && (due > lastNow - kTimeTolerance || seen.arrivedInTheLastStep);
      if (!inTime) return fmt::format("It departs at {} days, when it was due at {}.", now, due);
      watch.departure.reset();
    }
  }
  if (state != TrainState::DoorsOpen && state != TrainState::DoorsClosed) watch.departure.reset();
  return {};
}

TEST(TrainSoakTest, StationsSendTrainsOnAndBackAsTheirTimetablesSay) {
  constexpr int kRound = 100;
  SCOPED_TRACE(testing::Message() << "seed " << TrainRig::SeedSoak());
  StationLayout layout;
  std::array<Watch, StationLayout::kLines> watches;
  Tally tally;
  int reloads = 0;

  const auto checkAll = [&](double lastNow) {
    ASSERT_EQ(TrainRig::FindTrainFault(), "");
    for (int number = 0; number < StationLayout::kLines; ++number) {
      ASSERT_TRUE(CurrentLayout->GetTrainGroupByIndex(number)->IsEnabled());
      ASSERT_EQ(CheckStep(layout, number, watches[number], lastNow, tally), "") << "train " << number;
    }
  };

  for (int round = 0; round < TrainRig::SoakSteps() / kRound; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const int action = Random() % 100;
    if (action < 2) {
      // Loading takes a step.
      const double lastNow = CurrentClock.Days();
      layout.Reload();
      layout.Rebind();
      ++reloads;
      ASSERT_NO_FATAL_FAILURE(checkAll(lastNow));
    } else if (action < 5) {
      // A driver takes one train over for the round, and leaves its lever as it runs.
      CurrentSimulation.manualControl = true;
      CTrainGroup& train = *CurrentLayout->GetTrainGroupByIndex(Random() % StationLayout::kLines);
      train.targetSpeed = RandomBetween(-1, 1) * train.Performance().maxVelocity;
    } else if (action < 7) {
      CurrentSimulation.ignoreAcceleration = !CurrentSimulation.ignoreAcceleration;
    }

    for (int step = 0; step < kRound; ++step) {
      const double lastNow = CurrentClock.Days();
      layout.Step(1);
      ASSERT_NO_FATAL_FAILURE(checkAll(lastNow)) << "step " << step;
    }

    if (CurrentSimulation.manualControl) {
      CurrentSimulation.manualControl = false;
      for (const auto& train : CurrentLayout->TrainGroups()) {
        const float speed = train->Performance().maxVelocity;
        train->targetSpeed = train->IsReversed() ? -speed : speed;
      }
    }
  }
  std::printf(
      "%d arrivals, %d departures on time, %d at termini, %d turns as asked, %d on from beyond the platform, "
      "%d reloads\n",
      tally.arrivals, tally.departures, tally.atTermini, tally.turns, tally.onFromBeyond, reloads);
  if (TrainRig::SoakSteps() >= TrainRig::kShortSoak) {
    EXPECT_GT(tally.departures, 0);
    EXPECT_GT(tally.atTermini + tally.onFromBeyond, 0);
  }
}

}  // namespace
}  // namespace maravel
