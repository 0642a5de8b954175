// A whole frame of the sample's opening view at 1024 x 768, without and with shadows.

#include <epoxy/gl.h>

#include "bench.h"
#include "foundation/core/settings.h"
#include "support/program.h"

namespace maravel {
namespace {

// Of the first seconds after the start, while the trains cross the viaducts.
double FrameMilliseconds(bool shadows) {
  constexpr int kWarmUp = 30, kFrames = 90;
  ProgramRig program(ProgramRig::Sample::Installed);
  program.screenSize = {1024, 768};
  program.Start();
  CurrentSettings.shadow = shadows;
  program.Frame(kWarmUp);
  const auto drawFrames = [&] {
    for (int frame = 0; frame < kFrames; ++frame) {
      program.Frame();
      glFinish();
    }
  };
  return Milliseconds(drawFrames) / kFrames;
}

}  // namespace

MARAVEL_BENCHMARK("sample_frame shadow_frame") {
  ReportAtMost("sample_frame", FrameMilliseconds(false), "ms", 25);
  ReportAtMost("shadow_frame", FrameMilliseconds(true), "ms", 33);
}

}  // namespace maravel
