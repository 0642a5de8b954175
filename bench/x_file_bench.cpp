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

// References that multiply: a frame that holds a material's name many times, copied many times, the same
// over two levels, and a mesh of many faces without corners, referred to many times. Each is refused, and the
// reader must not first do the product of the counts.
double SlowestMultiplyingRefusal() {
  const auto times = [](const std::string& name, int count) {
    std::string references;
    for (int i = 0; i < count; ++i) references += "{" + name + "}\n";
    return references;
  };
  const std::string head =
      "xof 0302txt 0064\nMaterial M {1;0;0;1;; 5; 0;1;0;; 0;0;1;;}\nMesh {3; 0;0;0;, 0;1;0;, 1;0;0;; 1; "
      "3;0,1,2;;}\n";
  std::string noCorners = "Mesh E {0;; 100000;";
  for (int i = 0; i < 100'000; ++i) noCorners += "0,";
  const std::string files[] = {
      head + "Frame B {\n" + times("M", 50'000) + "}\n" + times("B", 24'000),
      head + "Frame C {\n" + times("M", 49'000) + "}\nFrame B {\n" + times("C", 220) + "}\n" +
          times("B", 220),
      head + noCorners + ";}\n" + times("E", 2'000),
  };
  double slowest = 0;
  for (const std::string& file : files) {
    slowest = std::max(slowest, Milliseconds([&] { DecodeXFile(file); }));
  }
  return slowest;
}

}  // namespace

MARAVEL_BENCHMARK("x_text_read x_multiplying_refusal") {
  // The slowest of the large text models.
  const auto speed = [](const char* name) {
    return MegabytesPerSecond(ReadFile(Path("/usr/share/assimp/models/X") / name).value_or(""));
  };
  ReportAtLeast("x_text_read",
                std::min({speed("BCN_Epileptic.X"), speed("Testwuson.X"), speed("anim_test.x")}), "MB/s",
                250);
  ReportAtMost("x_multiplying_refusal", SlowestMultiplyingRefusal(), "ms", 500);
}

}  // namespace maravel
