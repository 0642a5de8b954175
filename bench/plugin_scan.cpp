// What a thousand installed plugins add to the start-up: finding them, reading their headers, and putting
// them back into their tree. All are of one type, which is the worst case.

#include <algorithm>
#include <stdexcept>

#include "bench.h"
#include "foundation/core/format.h"
#include "support/program.h"

namespace maravel {
namespace {

double StartMilliseconds(ProgramRig& program) {
  program.Start();
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    program.Quit();  // Config.txt now lists every plugin.
    const double before = ThreadMilliseconds();
    program.Start();
    best = std::min(best, ThreadMilliseconds() - before);
  }
  return best;
}

}  // namespace

MARAVEL_BENCHMARK("plugin_scan") {
  constexpr std::size_t kPlugins = 1000;
  ProgramRig program;
  const double without = StartMilliseconds(program);
  const std::string definition = program.directory.Read("Train/Kestrel01/Train2.txt");
  for (std::size_t i = 0; i < kPlugins; ++i) {
    program.directory.Write(Format("Train/Maker_Series%04d/Train2.txt", i), definition);
  }
  const double with = StartMilliseconds(program);
  if (PluginsOf(PluginKind::Train).Plugins().size() < kPlugins)
    throw std::runtime_error("Plugins are missing.");
  ReportAtMost("plugin_scan", with - without, "ms", 200);
}

}  // namespace maravel
