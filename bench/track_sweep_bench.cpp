#include "bench.h"
#include "foundation/draw/view.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/rail_plugin.h"
#include "support/offscreen_device.h"
#include "support/track_parts.h"

namespace maravel {
namespace {

constexpr int kWays = 2000, kWaysInARow = 40;
constexpr int kPiecesInAWay = 10;

// Curves of 40 m, spread over 2 km each way.
std::vector<TrackPiece> MakePieces() {
  std::vector<TrackPiece> pieces;
  for (int way = 0; way < kWays; ++way) {
    const Vector3 origin{50.0f * (way % kWaysInARow), 12, 40.0f * (way / kWaysInARow)};
    for (int i = 0; i < kPiecesInAWay; ++i) pieces.push_back(CurvePiece(origin, 200, 0.05f, 4.0f * i, 4));
  }
  return pieces;
}

// Every way has two piers and two spans of wire.
void Rebuild(const std::vector<TrackPiece>& pieces) {
  const TrackStack stack = StockTrackParts::Stack();
  ReleaseProfileBuffers();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    TrackPiece piece = pieces[i];
    if (i % kPiecesInAWay == 0) stack.ResetPhases();
    stack.SweepPiece(piece, SweepMode::Build);
    if (i % (kPiecesInAWay / 2) != 0) continue;
    const Vector3 position = piece.start.level.position;
    CurrentPierPlugin->SweepShaft(CurrentPierPlugin->MakeShaft(position, 10, piece.start.direction),
                                  SweepMode::Build);
    TrackPiece span = TrackPiece::Straight(position + kAxisY * 6, 20);
    CurrentLinePlugin->SweepPiece(span, SweepMode::Build);
  }
  RestoreProfileBuffers();
}

double CpuMilliseconds(const std::function<void()>& work) {
  const double start = ThreadMilliseconds();
  work();
  return ThreadMilliseconds() - start;
}

}  // namespace

MARAVEL_BENCHMARK(
    "track_sweep_first track_sweep_edit track_models_unseen track_models_far_behind pier_models_far_behind") {
  const OffscreenDevice device;
  const StockTrackParts stock;
  std::vector<TrackPiece> pieces = MakePieces();
  const auto draw = [] {
    LookAt({1000, 150, 900}, {1000, 0, 1000}, kAxisY);
    BeginFrame(kWhite);
    DrawProfileBuffers();
    EndFrame();
  };
  ReportAtMost("track_sweep_first", CpuMilliseconds([&] { Rebuild(pieces); }), "ms", 50);
  draw();

  // With the frame that shows the edit, which is when its buffers are made.
  pieces[pieces.size() / 2 + 200].end.canted.position.y += 1;
  ReportAtMost("track_sweep_edit", CpuMilliseconds([&] { Rebuild(pieces), draw(); }), "ms", 50);

  // Sleepers on every piece, all behind the camera, and no help from a test of whole ways.
  TrackPartRig rig;
  CTiePlugin& tie = rig.LoadPart<CTiePlugin>(
      R"(TieInfo{ Height = 1; } Interval{ ModelFileName = "Box.x"; Interval = 0.6; })");
  LookAt({0, 20, -50}, {0, 20, -100}, kAxisY);
  BeginFrame(kWhite);
  const auto placeSleepers = [&] {
    for (TrackPiece piece : pieces) tie.DrawIntervalModels(piece);
  };
  ReportAtMost("track_models_unseen", CpuMilliseconds(placeSleepers), "ms", 3);

  // A piece in view whose models start 100 km behind it, every centimetre: 400 of them on the piece.
  CTiePlugin& far = rig.LoadPart<CTiePlugin>(
      R"(TieInfo{ Height = 1; } Interval{ ModelFileName = "Box.x"; Interval = 0.01; Offset = -100000; })");
  LookAt({0, 20, -20}, {0, 0, 0}, kAxisY);
  BeginFrame(kWhite);
  const auto placeFromFarBehind = [&] {
    far.ResetPhases();
    TrackPiece piece = TrackPiece::Straight({0, 0, 0}, 4);
    far.DrawIntervalModels(piece);
  };
  ReportAtMost("track_models_far_behind", BestMilliseconds(3, placeFromFarBehind), "ms", 3);

  // Twenty tapered piers of 20 m whose models start 100 km above them, every centimetre: their steps have
  // grown to a metre by the shaft, some 400 models in all.
  CPierPlugin& pier = rig.LoadPart<CPierPlugin>(
      R"(PierInfo{ Interval = 20; BuildMinAlt = 0; TaperZ = 0.001; }
      Joint{ ModelFileName = ""; JointToHeadLocal = (0, 0, 0); } Head{ ModelFileName = ""; HeadToPierLocal = (0, 0, 0); }
      Base{ ModelFileName = ""; BaseToPierLocal = (0, 0, 0); }
      Interval{ ModelFileName = "Box.x"; Interval = 0.01; Offset = -100000; })");
  const auto placeOnPiers = [&] {
    for (int i = 0; i < 20; ++i) pier.DrawShaftModels(pier.MakeShaft({0, 20, 20.0f * i}, 20, kAxisZ));
  };
  ReportAtMost("pier_models_far_behind", BestMilliseconds(3, placeOnPiers), "ms", 3);
}

}  // namespace maravel
