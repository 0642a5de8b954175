// Placing the map's labels when many stand at one point, as the names of a large station's platforms do.

#include "bench.h"
#include "foundation/core/settings.h"
#include "foundation/device/device.h"
#include "support/offscreen_device.h"
#include "ui/map_overlay.h"

namespace maravel {
namespace {

constexpr int kLabels = 1000;

}  // namespace

MARAVEL_BENCHMARK("map_labels") {
  const OffscreenDevice device({1024, 768});
  CurrentSettings.showMap = true;
  ViewMatrix = Matrix4::LookAt({50, 50, 200}, {100, 0, 200}, kAxisY);
  const MapView view{.focus = {100, 0, 200}, .fieldOfView = 0.8f, .groundSize = {1000, 800}};
  const double milliseconds = BestMilliseconds(5, [&] {
    BeginMapOverlay(view);
    for (int i = 0; i < kLabels; ++i) AddMapLabel({100, 0, 200}, "Platform", 0xFFFFFFFF);
  });
  ReportAtMost("map_labels", milliseconds, "ms", 10);  // A third of a frame.
}

}  // namespace maravel
