// Saving and loading a large layout. Every edit saves one for the undo ring, and every undo loads one.

#include "layout/layout_file.h"

#include "bench.h"
#include "foundation/core/boxes.h"
#include "support/files.h"
#include "support/layout_builder.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

constexpr std::size_t kRailWays = 2000;
constexpr int kGrowth = 10;

struct Costs {
  double save, load;  // Milliseconds.
};

// Winding viaducts with wire, side by side over level ground.
void LayViaducts(LayoutBuilder& builder, std::size_t railWays) {
  builder.options = LayoutBuilder::Viaduct();
  for (int line = 0; builder.Track().RailWays().size() < railWays; ++line) {
    const auto z = static_cast<float>(line % 100 * 5 - 250);
    LayoutBuilder::Points points;
    for (int corner = 0; corner <= 12; ++corner) {
      points.push_back({static_cast<float>(corner * 70 - 680), 10, z + static_cast<float>(corner % 2 * 8)});
    }
    builder.Lay(points);
  }
}

double BestThreadMilliseconds(const std::function<void()>& prepare, const std::function<void()>& work) {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    prepare();
    const double start = ThreadMilliseconds();
    work();
    best = std::min(best, ThreadMilliseconds() - start);
  }
  return best;
}

Costs Measure(std::size_t railWays) {
  const TemporaryDirectory directory;
  LayoutBuilder builder;
  LayViaducts(builder, railWays);
  const double save =
      BestThreadMilliseconds([] {},
                             [&] {
                               SaveLayout(builder.Layout(), directory.Root(), "Undo.mv2",
                                          {.overwrite = true, .durability = Durability::Cached});
                             });
  // With the track's models built from nothing, as when another file is opened.
  const double load = BestThreadMilliseconds(
      [&] {
        builder.AddScene("Empty");
        builder.Reload("");
      },
      [&] {
        if (builder.Reload(directory.Read("Undo.mv2"))) FatalBox("The saved layout does not load.");
      });
  return {save, load};
}

}  // namespace

MARAVEL_BENCHMARK("layout_save layout_load layout_growth") {
  const OffscreenDevice device;  // It sets up the allocator as in the program.
  const Costs usual = Measure(kRailWays), grown = Measure(kRailWays * kGrowth);
  ReportAtMost("layout_save", usual.save, "ms", 33);
  ReportAtMost("layout_load", usual.load, "ms", 300);
  ReportAtMost("layout_growth", (grown.save + grown.load) / (usual.save + usual.load), "times", 12);
}

}  // namespace maravel
