// The share of a car's step that goes to its object tree: a body, two bogies, four doors and its lights.
#include "bench.h"
#include "plugin/switches/system_switches.h"
#include "support/model_rig.h"

namespace maravel {

MARAVEL_BENCHMARK("model_step model_step_allocations") {
  constexpr int kCars = 80, kSteps = 3000;
  std::string body = R"(DefineSwitch "Livery"{} DefineSwitch "Sign"{})" +
                     BoxObject("Body", R"(If "_NIGHT" { ChangeAlpha = 1, 0.5; })") + BoxObject("Bogie1") +
                     BoxObject("Bogie2");
  // The doors are four objects that depend on the same switch, so one change of it reaches all
  // four in every car.
  for (const char* door : {"A", "B", "C", "D"}) {
    body += BoxObject(door, R"(If "_DOOR1" { StaticMove{ Displacement = (0, 0, 1); AnimationTime = 2; } })");
  }
  body += R"(If "_FRONT" && !"_CONNECT1" { Headlight{
    AttachObject = "Body"; SourceCoord = (0, 1, 9); Direction = (0, 0, 1); MaxDistance = 50; } })";

  // Declared ahead of the cars, which are built on its plugin: locals are destroyed in reverse
  // order, so the cars go first.
  ModelRig rig;
  TestModelPlugin& plugin = rig.Load(body);
  std::deque<TestInstance> cars;
  for (int i = 0; i < kCars; ++i) cars.emplace_back(plugin);

  const std::size_t allocationsBefore = AllocationCount();
  const double start = ThreadMilliseconds();
  for (int step = 0; step < kSteps; ++step) {
    // The 3000 steps hold ten whole rounds of 300, each with the switch on for its first 100.
    SystemSwitches[SystemSwitch::Door1] = step % 300 < 100;
    for (TestInstance& car : cars) plugin.Step(&car);
  }
  // There are 240,000 car steps in all, so the target of 1 us allows 240 ms.
  const double microseconds = (ThreadMilliseconds() - start) * 1000 / (kCars * kSteps);
  const std::size_t allocations = AllocationCount() - allocationsBefore;
  ReportAtMost("model_step", microseconds, "us", 1);
  ReportAtMost("model_step_allocations", allocations, "count", 0);
}

}  // namespace maravel
