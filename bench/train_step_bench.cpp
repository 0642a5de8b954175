// A whole step of a layout in which eight-car trains run, each round a ring of its own with a station and two
// rail blocks.
#include <algorithm>

#include "bench.h"
#include "foundation/core/format.h"
#include "support/train_rig.h"

namespace maravel {
namespace {

constexpr int kCarsPerTrain = 8;
constexpr int kLap = 6000;  // Steps; a little more than once round, with the stop.

struct StepCost {
  double microseconds;
  std::size_t allocations;
};

void AddRing(TrainRig& rig, int number) {
  const Vector2 at{static_cast<float>(number % 10) * 500, static_cast<float>(number / 10) * 1100};
  TrainRig::SetTimetable(rig.AddStation(at), {TrainRig::Stay(15)});
  const auto north =
      rig.Lay({at + Vector2{2, 50}, at + Vector2{2, 500}, at + Vector2{402, 500}, at + Vector2{402, 0}});
  const auto south =
      rig.Lay({at + Vector2{402, 0}, at + Vector2{402, -500}, at + Vector2{2, -500}, at + Vector2{2, -50}});
  TrainRig::SetRailBlock(north, Format("North of station %d", number));
  TrainRig::SetRailBlock(south, Format("South of station %d", number));
  TrainRig::Put(TrainRig::AddTrain(kCarsPerTrain), at + Vector2{402, 0}, {0, -1}, StartDirection::Forward);
}

StepCost Measure(int trains) {
  TrainRig rig;
  for (int number = 0; number < trains; ++number) AddRing(rig, number);
  TrainRig::Step(2 * kLap);  // Every list grows to its size.

  StepCost cost{INFINITY, AllocationCount()};
  for (int lap = 0; lap < 3; ++lap) {
    const double start = ThreadMilliseconds();
    TrainRig::Step(kLap);
    cost.microseconds = std::min(cost.microseconds, (ThreadMilliseconds() - start) * 1000 / kLap);
  }
  cost.allocations = AllocationCount() - cost.allocations;
  return cost;
}

}  // namespace

MARAVEL_BENCHMARK("car_step step_growth step_allocations") {
  const StepCost ten = Measure(10), hundred = Measure(100);
  ReportAtMost("car_step", ten.microseconds / (10 * kCarsPerTrain), "us", 2.5);
  ReportAtMost("step_growth", hundred.microseconds / ten.microseconds, "times", 12);
  ReportAtMost("step_allocations", static_cast<double>(ten.allocations + hundred.allocations), "count", 0);
}

}  // namespace maravel
