#include <algorithm>

#include "bench.h"
#include "platform/formats/x_file.h"
#include "platform/system/files.h"

namespace maravel {
namespace {

double MegabytesPerSecond(const std::string& file) {
  constexpr int kRuns = 30;
  if (!std::holds_alternative<MeshData>(DecodeXFile(file))) return 0;
  return file.size() / 1e3 / BestMilliseconds(kRuns, [&] { DecodeXFile(file); });
}

}  // namespace

// The slowest of the large text models.
MARAVEL_BENCHMARK("x_text_read") {
  const auto speed = [](const char* name) {
    return MegabytesPerSecond(ReadFile(Path("/usr/share/assimp/models/X") / name).value_or(""));
  };
  ReportAtLeast("x_text_read",
                std::min({speed("BCN_Epileptic.X"), speed("Testwuson.X"), speed("anim_test.x")}), "MB/s",
                250);
}

}  // namespace maravel
