// How long the user waits for a piece of track on a large layout, at 1024 x 768: the frame of the click, with
// its undo snapshot and the new models, and the next one, which shows them. The CPU figure leaves out
// the driver's rasterising.

#include <algorithm>
#include <stdexcept>

#include "bench.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/track/track_laying.h"
#include "plugin/world.h"
#include "support/ignored_drawing.h"
#include "support/layout_builder.h"
#include "support/modeller.h"
#include "support/scripted_input.h"

namespace maravel {
namespace {

constexpr std::size_t kRailWays = 2000;

// Electrified lines that wind from south to north, 8 m apart.
void FillScene() {
  for (float x = -690; Modeller::Track().RailWays().size() < kRailWays; x += 8) {
    TrackChain chain;
    for (int i = 0; i <= 22; ++i)
      chain.Add({x + static_cast<float>(i % 2), 0, -275 + 25 * static_cast<float>(i)});
    LayChain(Modeller::Track(), chain, LayoutBuilder::Electrified());
  }
  CurrentScene->RebuildModels();
}

}  // namespace

MARAVEL_BENCHMARK("edit_latency edit_latency_cpu") {
  constexpr int kPieces = 5;
  Modeller user;
  user.screenSize = {1024, 768};
  user.Start();
  FillScene();
  user.BeginBuilding(ModeId::BuildRail);

  const auto fastestPiece = [&](float firstX) {
    double fastest = 1e9;
    for (int piece = 0; piece < kPieces; ++piece) {
      const float x = firstX + 10 * static_cast<float>(piece);
      user.ClickAtPoint({x, 0, 0});
      user.ClickAtPoint({x, 0, 60});
      const std::size_t before = Modeller::Track().RailWays().size();
      script::Click();
      fastest = std::min(fastest, Milliseconds([&] { user.Frame(2); }));
      if (Modeller::Track().RailWays().size() == before) throw std::runtime_error("Nothing was built.");
    }
    return fastest;
  };
  ReportAtMost("edit_latency_cpu", fastestPiece(50), "ms", 100);
  IgnoreDrawing(false);
  ReportAtMost("edit_latency", fastestPiece(100), "ms", 100);
}

}  // namespace maravel
