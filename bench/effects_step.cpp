// The step of a steam engine with a vane, a fan and a windmill, including the drift of all its smoke.
#include "bench.h"
#include "plugin/effects/particles.h"
#include "plugin/world.h"
#include "support/model_rig.h"

namespace maravel {

MARAVEL_BENCHMARK("effects_step effects_step_allocations") {
  constexpr int kEngines = 20, kSteps = 3000;
  ModelRig rig;
  TestModelPlugin& plugin =
      rig.Load(BoxObject("Vane", "TrackWind{ TrackSpeed = 1; FixAxis = (0, 1, 0); }") +
               BoxObject("Fan", "DynamicRotation{ RotationSpeed = 2; }") +
               BoxObject("Mill", "Windmill{ RotationSpeed = 1; Symmetric = 3; }") + R"(Particle{
        TextureFileName = ""; AttachObject = "Fan"; SourceCoord = (0, 1, 0); MinQty = 20; Lifetime = 2;
        Direction = (0, 3, 0); InitialRadius = 0.2; FinalRadius = 1; Color = #FFFFFFFF; BlendMode = Alpha;
        AirResistance = 0.5; Turbulence = 1; })");
  // A deque builds each engine in place and does not move those already there.
  std::deque<TestInstance> engines;
  for (int i = 0; i < kEngines; ++i) engines.emplace_back(plugin);
  WindVector = {0.1f, 0, 0.05f};

  const std::size_t allocationsBefore = AllocationCount();
  const double start = ThreadMilliseconds();
  for (int step = 0; step < kSteps; ++step) {
    // Called once a step for all the engines together, so the figure spreads its time over the 20
    // of them.
    UpdateParticles();
    for (TestInstance& engine : engines) plugin.Step(&engine);
  }
  // There are 20 * 3000 = 60,000 engine steps: 150 ms of thread time comes to 2.5 us each, which
  // still meets the target.
  const double microseconds = (ThreadMilliseconds() - start) * 1000 / (kEngines * kSteps);
  // Read before the reports, so that the text they format stays out of the count.
  const std::size_t allocations = AllocationCount() - allocationsBefore;
  ReportAtMost("effects_step", microseconds, "us", 2.5);
  ReportAtMost("effects_step_allocations", allocations, "count", 0);
}

}  // namespace maravel
