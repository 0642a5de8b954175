/*
 * Sweeps cross-sections along one piece and either draws the result at once or hands the strips to
 * a caller that stores them. SweepProfile only appends, so many pieces can share one SweptStrips,
 * while DrawProfile clears its own first and expands the indices into a plain triangle list.
 * Phases are read here but not advanced; that is left to whoever walks the track.
 */
#include "plugintypes/track/sweep.h"

#include "foundation/device/device.h"

namespace maravel {
namespace {

LitTexturedVertex Place(const CProfileVertex& vertex, const PieceEnd& end, float v) {
  const SectionFrame& frame = end.Frame(vertex.ignoreCant);
  return {frame.Point(vertex.coord), frame.Direction(vertex.normal), vertex.diffuse, {vertex.texU, v}};
}

void DrawProfile(const CProfile& profile, const TrackPiece& piece) {
  // Kept for their memory.
  static SweptStrips strips;
  static std::vector<LitTexturedVertex> triangles;

  strips.Clear();
  SweepProfile(profile, piece, profile.phase, strips);
  triangles.clear();
  for (const std::uint32_t index : strips.indices) triangles.push_back(strips.vertices[index]);
  if (!triangles.empty()) Device->Draw(Primitive::Triangles, triangles);
}

}  // namespace

void SweepProfile(const CProfile& profile, const TrackPiece& piece, float phase, SweptStrips& strips) {
  // At 0.5 V per metre, a 25 m piece that starts at 0.25 ends at 12.75.
  const float endPhase = phase + piece.length * profile.texVPerMeter;
  for (const CProfileFace& face : profile.faces) {
    const auto first = static_cast<std::uint32_t>(strips.vertices.size());
    for (const CProfileVertex& vertex : face) {
      strips.vertices.push_back(Place(vertex, piece.start, phase));
      strips.vertices.push_back(Place(vertex, piece.end, endPhase));
    }
    // Vertices lie in pairs, start then end, so neighbours are two apart: a = 0 and b = 2 give
    // triangles 0, 1, 3 and 3, 2, 0. A face of one vertex gives none.
    for (std::uint32_t a = first, b = a + 2; b < strips.vertices.size(); a = b, b += 2) {
      strips.indices.insert(strips.indices.end(), {a, a + 1, b + 1, b + 1, b, a});
    }
  }
}

void DrawPiece(const SectionContent& content, const TrackPiece& piece) {
  Device->Change({.lighting = true});  // It stays on, for the models that follow.
  const ScopedState state(*Device, kTrackState);
  Device->SetWorld(IdentityMatrix);
  SetDefaultMaterial();
  for (const CProfile& profile : content.profiles) {
    Device->SetTexture(profile.texture.get());
    DrawProfile(profile, piece);
  }
  Device->SetTexture(nullptr);
  SetWhiteMaterial();
  SweepWireframes(content, piece, DrawLitLine);
}

void DrawPieceAsSet(const SectionContent& content, const TrackPiece& piece) {
  for (const CProfile& profile : content.profiles) DrawProfile(profile, piece);
  SweepWireframes(content, piece, DrawLitLine);
}

}  // namespace maravel
