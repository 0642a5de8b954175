// Laying and deleting must stay linear in the amount of track: the same work at two sizes.
#include "bench.h"
#include "support/layout_builder.h"

namespace maravel {
namespace {

constexpr int kColumns = 10;
constexpr int kRailWaysPerChain = 10;

struct Cost {
  double laying, deleting;
  int chains;
};

// Rows of gently winding viaduct, with piers and wire, all over the stock ground.
Cost Measure(std::size_t railWays) {
  LayoutBuilder builder;
  builder.options = LayoutBuilder::Viaduct();
  const double start = ThreadMilliseconds();
  int chain = 0;
  for (; builder.Track().RailWays().size() < railWays; ++chain) {
    const Vector3 head{static_cast<float>(chain % kColumns * 20), 8,
                       static_cast<float>(chain % 7 * 50 - 600)};
    LayoutBuilder::Points points;
    for (int i = 0; i < kRailWaysPerChain + 2; ++i)
      points.push_back(head + Vector3{static_cast<float>(i % 2 * 6), 0, static_cast<float>(i * 60)});
    builder.Lay(points);
  }
  const double laid = ThreadMilliseconds();
  for (CRailWay& way : builder.Track().RailWays()) LayoutBuilder::Select(way);
  builder.Track().DeleteSelectedRailWays();
  return {laid - start, ThreadMilliseconds() - laid, chain};
}

}  // namespace

MARAVEL_BENCHMARK("track_lay_chain track_lay_growth track_delete") {
  const Cost small = Measure(2'000), large = Measure(20'000);
  // One click lays one chain, and must not cost a frame. Most of it is each pier's search for the ground.
  ReportAtMost("track_lay_chain", large.laying / large.chains, "ms", 33);
  ReportAtMost("track_lay_growth", large.laying / small.laying, "times", 12);
  ReportAtMost("track_delete", large.deleting, "ms", 300);
}

}  // namespace maravel
