/*
 * Sets up piers, poles and wires while a new rail way is walked span by span. The plugins'
 * counters tell where the next support is due and carry the remainder over to the next span. The
 * last pole of each wire is kept in the state that the rail ways of a chain share, so a rail way
 * takes up the wires where the one before left them. Poles shared by several tracks are set up
 * along the centre line and then linked to the tracks' rail ways, which must exist by then.
 */
#include "layout/track/section_sweeper.h"

#include <algorithm>

#include "layout/track/track_network.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "plugintypes/track/rail_plugin.h"

namespace maravel {
namespace {

constexpr float kHeightWeight = 3;            // A wire may stray up and down a third as far as sideways.
constexpr float kDeflectionPerOffset = 0.3f;  // Of the track's distance from the last pole's tangent.

// A length of 0 gives 0, which keeps a division by zero out of the interpolation.
float Fraction(float part, float whole) { return whole > 0 ? part / whole : 0; }

Vector3 Weighted(Vector3 v) { return {v.x, v.y * kHeightWeight, v.z}; }

float TotalLength(std::span<CRailWay* const> ways) {
  float length = 0;
  for (const CRailWay* way : ways) length += way->GetLength();
  return length;
}

Vector3 SupportPoint(Vector3 pos, Vector3 up, const LineInfo& line) {
  return pos + line.trolleyAlt * up + line.height * kAxisY;
}

// A plugin's offset may lie any way before the track's start; nothing is set up out there.
template <class Place>
void ForEachSupport(SpanCounter& counter, float length, Place place) {
  if (counter.distance < 0) counter.Advance(0);
  counter.ForEachWithin(length, place);
  counter.Advance(length);
}

}  // namespace

// `wires_` is a view into the shared links: what is written there is what the next rail way finds,
// and the vector must not be resized meanwhile. With three tracks and a pole for two, the centre
// line leaves the third link alone.
CRailSectionSweeper::CRailSectionSweeper(CRailWay& way, TrackBuildState& state)
    : way_(way), state_(state), wires_(state.startPoleLinks) {
  if (!way.IsMultiTrackDummy()) {
    wires_ = wires_.subspan(state.trackIndex, 1);
  } else if (const CPolePlugin* pole = way.Plugins().pole) {
    wires_ = wires_.first(std::min<std::size_t>(wires_.size(), pole->Tracks().trackNum));
  }
}

void CRailSectionSweeper::Visit(const RailSpan& span) {
  const TrackPlugins& plugins = way_.Plugins();
  RailSpan lifted = span;
  if (plugins.rail) {
    for (CSplitter* frame : {&lifted.a, &lifted.b})
      frame->pos = plugins.rail->LiftedPosition(frame->pos, frame->right);
  }
  if (way_.PlacesPiers()) {
    PlacePiers(lifted, *plugins.pier);
    // Comes after the piers are linked, because their distances count from the start of this span.
    way_.pierPos_ += span.length;
  }
  // Shared poles are set up by the centre line alone, and poles of a single track by that track
  // alone.
  if (plugins.line && plugins.PoleIsShared() == way_.IsMultiTrackDummy()) PlacePoles(lifted, *plugins.line);
}

void CRailSectionSweeper::PlacePiers(const RailSpan& span, CPierPlugin& plugin) {
  ForEachSupport(plugin.Span(), span.length, [&](float at) {
    const CSplitter onRails = span.b.Interpolate(span.a, Fraction(at, span.length));
    SectionFrame underside{onRails.pos, onRails.right, onRails.up};
    way_.Stack().ApplyHeight(underside, onRails.dir);
    const CSplitter joint = CSplitter::FromAxes(underside.position, onRails.dir, underside.up);
    if (CPier* pier = way_.Network()->AddPier(plugin, joint, onRails.pos.y)) way_.AddPierLink(at, *pier);
  });
}

void CRailSectionSweeper::PlacePoles(const RailSpan& span, CLinePlugin& plugin) {
  // The first pole of a chain has no wire to keep in line. The test also makes sure that
  // LimitDeflection has at least one wire to average.
  if (wires_.front().pole) LimitDeflection(span, plugin);
  TrackNetwork& network = *way_.Network();
  ForEachSupport(plugin.Span(), span.length, [&](float at) {
    const float t = Fraction(at, span.length);
    const Vector3 pos =
        SupportPoint(Lerp(span.a.pos, span.b.pos, t), Lerp(span.a.up, span.b.up, t), plugin.Info());
    CPole& pole = network.AddPole(pos, Lerp(span.a.dir, span.b.dir, t), way_.Plugins().pole);
    // The wire is strung before its link is overwritten, or its old end would be lost. Arms count
    // from 0 within `wires_`, so a single track uses arm 0 whatever its index.
    for (int arm = 0; CPoleLink & wire : wires_) {
      if (wire.pole) network.AddLine(wire, {false, arm, &pole}, plugin);
      wire = {true, arm++, &pole};
    }
    if (way_.IsMultiTrackDummy()) ShareWithTracks(pole, span.distance + at);
    way_.AddPoleLink(at, pole, 0, false);
  });
  way_.polePos_ += span.length;
}

// Brings the next pole forward to where the track has bent as far from the running wire as it may.
void CRailSectionSweeper::LimitDeflection(const RailSpan& span, CLinePlugin& plugin) const {
  Vector3 support, heading;
  float count = 0;
  for (const CPoleLink& wire : wires_) {
    if (!wire.pole) continue;
    support += wire.ArmPos();
    heading += wire.forward ? wire.pole->Dir() : -wire.pole->Dir();
    ++count;
  }
  support /= count;
  heading = Normalize(Weighted(heading));

  // The wires use the leftmost arms of a pole that has more than there are tracks.
  float shift = 0;
  if (way_.Bundle()) {
    const TrackBundle& arms = way_.Plugins().pole->Tracks();
    // Two tracks on a pole of four arms at an interval of 5 give 5 * -2 / 2 = -5. A pole with
    // fewer arms than tracks gives no shift.
    shift = arms.trackInterval * static_cast<float>(std::min(way_.Bundle()->trackNum - arms.trackNum, 0)) / 2;
  }
  // What lies along the heading is taken out. From a level heading, 1 to the side gives 0.3, and 1
  // upwards gives 0.9 through the height weight.
  const auto deflectionAt = [&](const CSplitter& frame) {
    const Vector3 offset =
        Weighted(SupportPoint(frame.pos + shift * frame.right, frame.up, plugin.Info()) - support);
    return kDeflectionPerOffset * Length(offset - Dot(offset, heading) * heading);
  };

  const float atStart = deflectionAt(span.a), atEnd = deflectionAt(span.b),
              limit = plugin.Info().maxDeflection;
  if (!(atEnd > limit)) return;
  // Deflection is taken to grow evenly through the span: from 0.2 to 0.5 over a length of 6, a
  // limit of 0.3 is reached at 6 * 0.1 / 0.3 = 2. The minimum below can bring a pole forward but
  // never puts one off.
  const float reached = atStart > limit ? 0 : span.length * (limit - atStart) / (atEnd - atStart);
  plugin.Span().distance = std::min(plugin.Span().distance, reached);
}

// Links a pole of the centre line to each track, as far through the piece as it stands on the centre line.
void CRailSectionSweeper::ShareWithTracks(CPole& pole, float distance) const {
  const std::span<CRailWay* const> centerLine = state_.currentPiece->back();
  const float before = TotalLength({centerLine.begin(), std::ranges::find(centerLine, &way_)});
  // A share is used and not a distance, since the tracks differ in length in a curve. Halfway
  // along the centre line, a track of 40 and 70 has its place at 55, which is 15 into its second
  // rail way. The last rail way takes whatever remains, so rounding cannot run past the end.
  const float fraction = Fraction(before + distance, TotalLength(centerLine));
  for (int track = 0; track < way_.Bundle()->trackNum; ++track) {
    const std::vector<CRailWay*>& ways = (*state_.currentPiece)[track];
    float left = fraction * TotalLength(ways);
    auto way = ways.begin();
    while (way + 1 != ways.end() && left >= (*way)->GetLength()) left -= (*way++)->GetLength();
    (*way)->AddPoleLink(left, pole, track, true);
  }
}

}  // namespace maravel
