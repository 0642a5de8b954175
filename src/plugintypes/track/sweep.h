// Turns a track part's profiles and wireframes into triangles and lines along a piece.
#pragma once

#include <cstdint>
#include <vector>

#include "plugintypes/track/section_content.h"
#include "plugintypes/track/track_piece.h"

namespace maravel {

struct SweptStrips {
  // Each vertex of the profile at the piece's start, then at its end.
  std::vector<LitTexturedVertex> vertices;
  std::vector<std::uint32_t> indices;  // Three a triangle.

  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// Appends a quad for each pair of neighbours in each face. `phase` is texture V at the piece's start.
void SweepProfile(const CProfile& profile, const TrackPiece& piece, float phase, SweptStrips& strips);

// z runs from 0 in the start frame to 1 in the end frame.
inline Vector3 InterpolateSectionPoint(const TrackPiece& piece, bool ignoreCant, Vector3 p) {
  return Lerp(piece.start.Frame(ignoreCant).Point({p.x, p.y}), piece.end.Frame(ignoreCant).Point({p.x, p.y}),
              p.z);
}

// Calls `addLine(from, to, fromColor, toColor)` for every line of the wireframes that admit the piece.
template <class AddLine>
void SweepWireframes(const SectionContent& content, const TrackPiece& piece, AddLine addLine) {
  for (const CWireframe& wireframe : content.wireframes) {
    if (!wireframe.Admits(piece.length)) continue;
    for (const CWireframeLine& line : wireframe.lines) {
      for (std::size_t i = 1; i < line.size(); ++i) {
        const CWireframeVertex &a = line[i - 1], &b = line[i];
        addLine(InterpolateSectionPoint(piece, a.ignoreCant, a.coord),
                InterpolateSectionPoint(piece, b.ignoreCant, b.coord), a.diffuse, b.diffuse);
      }
    }
  }
}

// Track takes its colours from its vertices, and from its profiles' textures.
inline constexpr StateChange kTrackState{
    .lighting = true, .diffuseSource = ColorSource::Vertex, .ambientSource = ColorSource::Vertex};

// At once, with the present phases: in its own colours, or in whatever the device has been set to.
void DrawPiece(const SectionContent& content, const TrackPiece& piece);
void DrawPieceAsSet(const SectionContent& content, const TrackPiece& piece);

}  // namespace maravel
