// The whole program on the sample layout, at 1024 x 768: how soon it shows, what a frame costs, and how much
// memory it holds.

#include <fstream>
#include <stdexcept>

#include "bench.h"
#include "foundation/device/frame_timer.h"
#include "layout/layout.h"
#include "support/ignored_drawing.h"
#include "support/program.h"

namespace maravel {
namespace {

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "VmRSS:") {
  }
  double kilobytes = 0;
  status >> kilobytes;
  return kilobytes / 1024;
}

}  // namespace

MARAVEL_BENCHMARK("startup sample_memory frame_cpu") {
  constexpr int kFrames = 300;
  const double processStart = ThreadMilliseconds();  // Loading and linking the executable.
  ProgramRig program(ProgramRig::Sample::Installed);
  program.screenSize = {1024, 768};
  PaceFrames = true;
  const double start = Milliseconds([&] { program.Start(); });
  if (CurrentLayout->fileName.empty()) throw std::runtime_error("The sample layout is missing.");
  ReportAtMost("startup", (processStart + start) / 1000, "s", 3);

  PaceFrames = false;
  program.Frame(kFrames);
  ReportAtMost("sample_memory", ResidentMegabytes(), "MB", 250);

  IgnoreDrawing();
  const double before = ThreadMilliseconds();
  program.Frame(kFrames);
  ReportAtMost("frame_cpu", (ThreadMilliseconds() - before) / kFrames, "ms", 3);
}

}  // namespace maravel
