// A whole frame of the program on a large layout, seen from the lineside at 1024 x 768: twenty double lines
// under wire, some on viaducts, with a train running on each and houses and trees between them.

#include <epoxy/gl.h>

#include <stdexcept>

#include "bench.h"
#include "shell/open_layout.h"
#include "support/program.h"
#include "support/train_rig.h"

namespace maravel {
namespace {

constexpr std::size_t kRailWays = 2000;
constexpr int kLines = 20, kStructsPerLine = 25, kCarsPerTrain = 6;

// The ground is level here, but for a river.
constexpr float kWest = -680, kLength = 1440, kSouth = -285, kLineSpacing = 30;

void LayLine(LayoutBuilder& builder, float z, bool raised) {
  constexpr int kSegments = 34;
  builder.options = raised ? LayoutBuilder::Viaduct(2) : LayoutBuilder::Electrified(2);
  LayoutBuilder::Points points;
  for (int corner = 0; corner <= kSegments; ++corner) {
    points.push_back({kWest + kLength * static_cast<float>(corner) / kSegments, raised ? 8.0f : 0,
                      z + static_cast<float>(corner % 2 * 2)});
  }
  builder.Lay(points);
}

void AddStructs(LayoutBuilder& builder, int line, float z) {
  constexpr std::array kNames{"Tree", "House", "Tree", "House", "Grove"};
  for (int i = 0; i < kStructsPerLine; ++i) {
    const float x =
        kWest + kLength * static_cast<float>(i) / kStructsPerLine + static_cast<float>(line * 17 % 50);
    builder.AddStruct(kNames[(i + line) % kNames.size()], {.position = {x, 0, z}});
  }
}

std::string LargeLayout() {
  LayoutBuilder builder;
  for (int line = 0; line < kLines; ++line) {
    const float z = kSouth + kLineSpacing * static_cast<float>(line);
    LayLine(builder, z, line % 4 == 0);
    AddStructs(builder, line, z + 17);
    const Vector2 front{static_cast<float>(line * 7 % kLines * 50 - 450), z - 2};
    if (!TrainRig::Put(TrainRig::AddTrain(kCarsPerTrain), front, {1, 0}, StartDirection::Forward))
      throw std::runtime_error("A train does not fit on its line.");
  }
  if (builder.Track().RailWays().size() < kRailWays) throw std::runtime_error("There is too little track.");

  // From the middle, along the lines and a little across them.
  CCamera& camera = builder.Scene().Camera();
  camera.Reset(0.25f, 0.05f, 40);
  camera.focus = {-20, 2, 18};
  return LayoutToText(builder.Layout());
}

}  // namespace

MARAVEL_BENCHMARK("large_frame") {
  constexpr int kRuns = 10, kFrames = 15;
  const std::string text = LargeLayout();
  ProgramRig program;
  program.screenSize = {1024, 768};
  program.Start();
  ReplaceLayout(text, {});
  program.Frame(kFramesPerSecond);
  program.Picture("large_frame");

  const double best = BestMilliseconds(kRuns, [&] {
    program.Frame(kFrames);
    glFinish();
  });
  ReportAtMost("large_frame", best / kFrames, "ms", 33);
}

}  // namespace maravel
