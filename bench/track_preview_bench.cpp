#include "bench.h"
#include "foundation/draw/view.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "plugintypes/track/track_preview.h"
#include "support/offscreen_device.h"
#include "support/track_parts.h"

namespace maravel {
namespace {

// A box 2 m square, swept along the shaft or the wire.
constexpr std::string_view kSquare =
    R"(Profile{ Material{ UseTexture = no; } Face{ Vertex{ Coord = (-1, -1); }
    Vertex{ Coord = (1, -1); } Vertex{ Coord = (1, 1); } Vertex{ Coord = (-1, 1); } Vertex{ Coord = (-1, -1); } } })";

double PreviewMilliseconds(void (*preview)()) {
  return BestMilliseconds(3, [&] {
    LookAt({60, 40, -160}, {0, 0, 0}, kAxisY);
    BeginFrame(kWhite);
    preview();
    EndFrame();
  });
}

}  // namespace

// The previews of the track-part lists with supports every centimetre, as close as a plugin may ask for:
// 20,000 along the stretch shown.
MARAVEL_BENCHMARK("preview_dense_piers preview_dense_wires") {
  const OffscreenDevice device;
  TrackPartRig rig;
  rig.LoadPart<CPierPlugin>(std::string(R"(PierInfo{ Interval = 0.01; BuildMinAlt = 0; }
      Joint{ ModelFileName = "Box.x"; JointToHeadLocal = (0, -1, 0); }
      Head{ ModelFileName = "Box.x"; HeadToPierLocal = (0, -1, 0); }
      Base{ ModelFileName = "Box.x"; BaseToPierLocal = (0, 1, 0); } )") +
                            std::string(kSquare))
      .Select();
  ReportAtMost("preview_dense_piers", PreviewMilliseconds(DrawPierPreview), "ms", 10);
  CurrentPierPlugin = nullptr;

  rig.LoadPart<CPolePlugin>(R"(PoleInfo{} Model{ ModelFileName = "Box.x"; ModelScale = 1; })").Select();
  rig.LoadPart<CLinePlugin>(
         std::string("LineInfo{ TrolleyAlt = 5; Height = 1; MaxInterval = 0.01; MaxDeflection = 1; }") +
         std::string(kSquare))
      .Select();
  ReportAtMost("preview_dense_wires", PreviewMilliseconds(DrawLinePolePreview), "ms", 10);
}

}  // namespace maravel
