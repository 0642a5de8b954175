// The share of a car's step that goes to its plugin: placing the axles, and solving what rides on them.
#include "bench.h"
#include "foundation/core/format.h"
#include "plugin/switches/system_switches.h"
#include "support/definition_rig.h"

namespace maravel {
namespace {

constexpr int kCars = 80, kSteps = 2000;
constexpr double kCarBudget = 2.5;  // Microseconds.

std::string Body(const char* name, const char* front, const char* tail, const char* tilt = "") {
  return Format(R"(Body "%s"{ ModelFileName = "Box.x";
    JointZY "%s"{ AttachCoord = (0, 0); LocalCoord = (1, 0); }
    JointZY "%s"{ AttachCoord = (0, 0); LocalCoord = (-1, 0); } %s })",
                name, front, tail, tilt);
}

// Four axles, two bogies, a body that leans, and four doors.
std::string Coach() {
  std::string text =
      "TrainInfo{ FrontLimit = 10; TailLimit = -10; MaxVelocity = 1; MaxAcceleration = 1; "
      "MaxDeceleration = 1; } PrimaryAssembly{";
  for (const int z : {-8, -6, 6, 8}) {
    text += Format(R"(Axle "%d"{ ModelFileName = "Box.x"; Diameter = 1; Symmetric = 8; Coord = (%d, 0.5); })",
                   z, z);
  }
  text += Body("Front", "8", "6") + Body("Tail", "-6", "-8") +
          Body("Car", "Front", "Tail", "Tilt{ TiltRatio = 9; MaxAngle = 5; BaseAlt = 2; }");
  for (const char* door : {"A", "B", "C", "D"}) {
    text += BoxObject(door, R"(If "_DOOR1" { StaticMove{ Displacement = (0, 0, 1); AnimationTime = 2; } })");
  }
  return text + "}";
}

void Measure(const std::string& name, CTrainPlugin& plugin) {
  std::deque<TestCar> cars;
  for (int i = 0; i < kCars; ++i) cars.emplace_back(plugin).acceleration = {0.001f, 0, 0};

  const std::size_t allocationsBefore = AllocationCount();
  const double start = ThreadMilliseconds();
  for (int step = 0; step < kSteps; ++step) {
    SystemSwitches[SystemSwitch::Door1] = step % 300 < 100;
    for (TestCar& car : cars) {
      car.revolutions = static_cast<float>(step % 50) / 50;
      car.Step();
    }
  }
  const double microseconds = (ThreadMilliseconds() - start) * 1000 / (kCars * kSteps);
  const std::size_t allocations = AllocationCount() - allocationsBefore;
  ReportAtMost(name, microseconds, "us", kCarBudget);
  ReportAtMost(name + "_allocations", allocations, "count", 0);
}

}  // namespace

MARAVEL_BENCHMARK("coach_update coach_update_allocations locomotive_update locomotive_update_allocations") {
  DefinitionRig rig;
  Measure("coach_update", rig.Load<CTrainPlugin>(Coach()));
  Measure("locomotive_update", rig.LoadLocomotive());
}

}  // namespace maravel
