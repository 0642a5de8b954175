// A frame like the one before it must allocate nothing, and find its texts quickly.
#include "bench.h"
#include "foundation/draw/frame.h"
#include "foundation/draw/shadow_volume.h"
#include "foundation/draw/text_cache.h"
#include "foundation/draw/view.h"
#include "support/offscreen_device.h"

namespace maravel {

MARAVEL_BENCHMARK("draw_allocations text_cache_hit") {
  const OffscreenDevice device;
  CMesh ball;
  ball.LoadSphere(1, 32, 16, {1, 1, 1, 1});
  std::vector<std::string> texts;
  // Made once, outside drawFrame, so that building the strings does not count as drawing.
  for (int i = 0; i < 300; ++i) texts.push_back("Train " + std::to_string(i));

  const auto drawFrame = [&] {
    LookAt({0, 5, -30}, {}, kAxisY);
    BeginFrame(kBlack);
    SceneShadowVolume.Reset();
    for (float x = -10; x <= 10; x += 2) {
      CFrame frame;
      frame.SetMesh(&ball, {x, 0, 0}).Draw(nullptr);
      SceneShadowVolume.Build(frame, LightDirection);
    }
    SceneShadowVolume.RenderStencil();
    DrawShadowOverlay(0x80000000);
    for (const std::string& text : texts) TextCache().Get(text).Draw(0, 0, kWhite);
    EndFrame();
  };
  // Whatever these frames allocate to fill caches and grow buffers stays out of the count, which
  // covers the fourth frame alone.
  for (int i = 0; i < 3; ++i) drawFrame();
  const std::size_t before = AllocationCount();
  drawFrame();
  ReportAtMost("draw_allocations", static_cast<double>(AllocationCount() - before), "count", 0);

  // These are the same 300 texts that drawFrame has fetched, so repeated lookups are timed and not
  // the first ones.
  const double milliseconds = BestMilliseconds(100, [&] {
    for (const std::string& text : texts) TextCache().Get(text);
  });
  // A pass over the 300 texts in 0.075 ms is 75,000 ns, or 250 ns for each, just at the limit.
  ReportAtMost("text_cache_hit", milliseconds * 1e6 / static_cast<double>(texts.size()), "ns", 250);
}

}  // namespace maravel
