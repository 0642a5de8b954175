// The share of a car's step that goes to its plugin: placing the axles, and solving what rides on them.
#include "bench.h"
#include "foundation/core/command_line.h"
#include "plugin/switches/system_switches.h"
#include "plugintypes/plugin_lists.h"
#include "support/definition_rig.h"

namespace maravel {
namespace {

constexpr int kCars = 80, kSteps = 2000;
constexpr double kCarBudget = 2.5;  // Microseconds.

void Measure(const std::string& name, std::string_view stockTrain) {
  CTrainPlugin& plugin = *PluginsOf<CTrainPlugin>().Find(stockTrain);
  std::deque<TestCar> cars;
  for (int i = 0; i < kCars; ++i) cars.emplace_back(plugin).acceleration = {0.001f, 0, 0};

  // The cars are built by now, so only the steps are counted. There is no warm-up, so an
  // allocation in the very first step counts too.
  const std::size_t allocationsBefore = AllocationCount();
  const double start = ThreadMilliseconds();
  for (int step = 0; step < kSteps; ++step) {
    // On for steps 0 to 99, off for 100 to 299, and so on, so that both states and the changes
    // between them are measured.
    SystemSwitches[SystemSwitch::Door1] = step % 300 < 100;
    for (TestCar& car : cars) {
      car.revolutions = static_cast<float>(step % 50) / 50;
      car.Step();
    }
  }
  // Milliseconds times 1000, shared among 80 * 2000 = 160,000 car steps: 400 ms comes to 2.5 us,
  // just within the budget.
  const double microseconds = (ThreadMilliseconds() - start) * 1000 / (kCars * kSteps);
  const std::size_t allocations = AllocationCount() - allocationsBefore;
  ReportAtMost(name, microseconds, "us", kCarBudget);
  ReportAtMost(name + "_allocations", allocations, "count", 0);
}

}  // namespace

MARAVEL_BENCHMARK(
    "railcar_update railcar_update_allocations locomotive_update locomotive_update_allocations") {
  const ScopedValue directory(ProgramDirectory, DataDirectory());
  PluginsOf<CTrainPlugin>().LoadAll();
  Measure("railcar_update", "Kestrel01");
  Measure("locomotive_update", "Dipper01");
  // The cars built on these plugins were local to Measure and are gone by now.
  FreePluginLists();
}

}  // namespace maravel
