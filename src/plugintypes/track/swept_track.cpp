/*
 * Sorts the pieces of a sweep into chunks of ground and keeps a chunk's geometry for as long as
 * the same pieces reach it in the same order. Add checks each piece against the chunk's record and
 * writes the record anew from the first difference on. Finish discards what was not claimed and
 * drops outdated buffers, and Draw builds those that are absent once their chunk is in view. A
 * sweep must run Begin, its Adds, then Finish, or Draw shows nothing.
 */
#include "plugintypes/track/swept_track.h"

#include <algorithm>

#include "foundation/device/device.h"
#include "plugintypes/track/sweep.h"

namespace maravel {
namespace {

// Metres. Smaller chunks follow the view more closely, and cost more draws.
constexpr float kChunkSize = 100;

Box ExtentOf(const SectionContent& content) {
  // Starts as the line from z 0 to z 1, the two ends that a profile is swept between. Only a
  // wireframe's z can widen that range.
  Box extent{{}, kAxisZ};
  for (const CProfile& profile : content.profiles) {
    for (const CProfileFace& face : profile.faces) {
      for (const CProfileVertex& vertex : face) extent.Include({vertex.coord.x, vertex.coord.y, 0});
    }
  }
  for (const CWireframe& wireframe : content.wireframes) {
    for (const CWireframeLine& line : wireframe.lines) {
      for (const CWireframeVertex& vertex : line) extent.Include(vertex.coord);
    }
  }
  return extent;
}

Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// Whatever is swept lies between the extent's rectangle at its least z and that at its greatest.
void IncludeSwept(Box& bounds, const Box& extent, const SectionFrame& start, const SectionFrame& end) {
  const Vector3 center = extent.Center(), half = extent.max - center;
  for (const float z : {extent.min.z, extent.max.z}) {
    const SectionFrame frame = Between(start, end, z);
    const Vector3 middle = frame.Point({center.x, center.y});
    // The absolute axes give the half-size of an upright box around the tilted rectangle: a right
    // of (0.6, 0, 0.8) with half.x 2 reaches 1.2 in x and 1.6 in z.
    const Vector3 reach = Abs(frame.right) * half.x + Abs(frame.up) * half.y;
    bounds.Include(middle - reach);
    bounds.Include(middle + reach);
  }
}

// A piece that goes on from the one before takes that one's last vertices for its first, so that the device
// transforms them once. Each has `perPiece` vertices: one at its start, one at its end, and so on. Not for a
// texture, whose coordinates may wrap between two pieces.
void WeldPieces(SweptStrips& strips, std::size_t perPiece) {
  for (std::uint32_t& index : strips.indices) {
    // Odd indices are piece ends, and the first piece has none before it. With perPiece 8, index
    // 10 is the second piece's start of vertex 1, and becomes 3, the first piece's end of that
    // vertex. Colours need no check, as both come from the same profile vertex.
    if (index % 2 != 0 || index < perPiece) continue;
    const auto before = static_cast<std::uint32_t>(index - perPiece + 1);
    const LitTexturedVertex &first = strips.vertices[index], &last = strips.vertices[before];
    if (first.position == last.position && first.normal == last.normal) index = before;
  }
}

}  // namespace

SweptTrack::SweptTrack(const SectionContent& content) : content_(content), extent_(ExtentOf(content)) {}

void SweptTrack::Begin() {
  finished_ = false;
  for (auto& [cell, chunk] : chunks_) chunk.added = 0;
}

void SweptTrack::Add(const TrackPiece& piece) {
  finished_ = false;
  const Vector3 middle = Lerp(piece.start.level.position, piece.end.level.position, 0.5f) / kChunkSize;
  // Floor keeps the cells on either side of zero apart: a middle at x = -30 m falls in cell -1,
  // one at 30 m in cell 0. Height plays no part.
  Chunk& chunk = chunks_[{ToInt(std::floor(middle.x)), ToInt(std::floor(middle.z))}];
  if (!IsNextIn(chunk, piece)) {
    // The old pieces from here on must go before the new one is appended, or it would land behind
    // them and no longer sit at index `added`.
    DropUnclaimed(chunk);
    chunk.pieces.push_back(piece);
    for (const CProfile& profile : content_.profiles) chunk.phases.push_back(profile.phase);
    chunk.changed = true;
  }
  ++chunk.added;
}

// A shift of phase alone counts as a difference, because texture V is baked into the vertices.
// With 3 profiles, the piece at index 2 has its phases at 6 to 8.
bool SweptTrack::IsNextIn(const Chunk& chunk, const TrackPiece& piece) const {
  const std::vector<CProfile>& profiles = content_.profiles;
  return chunk.added < chunk.pieces.size() && chunk.pieces[chunk.added] == piece &&
         std::equal(profiles.begin(), profiles.end(), chunk.phases.data() + chunk.added * profiles.size(),
                    [](const CProfile& profile, float phase) { return profile.phase == phase; });
}

void SweptTrack::DropUnclaimed(Chunk& chunk) const {
  if (chunk.added == chunk.pieces.size()) return;
  chunk.pieces.resize(chunk.added);
  chunk.phases.resize(chunk.added * content_.profiles.size());
  chunk.changed = true;
}

void SweptTrack::Finish() {
  // Must come first: BoundsOf reads the front piece, so a chunk without pieces may not get that
  // far.
  std::erase_if(chunks_, [](const auto& entry) { return entry.second.added == 0; });
  for (auto& [cell, chunk] : chunks_) {
    // Catches a sweep that matched the record but stopped short of its end, which Add alone does
    // not notice.
    DropUnclaimed(chunk);
    if (!chunk.changed) continue;
    chunk.bounds = BoundsOf(chunk);
    chunk.buffers.reset();
    chunk.changed = false;
  }
  finished_ = true;
}

Box SweptTrack::BoundsOf(const Chunk& chunk) const {
  Box bounds = Box::Around(chunk.pieces.front().start.level.position);
  for (const TrackPiece& piece : chunk.pieces) {
    // Each vertex chooses between the canted and the level frame, so the bounds take in both.
    IncludeSwept(bounds, extent_, piece.start.canted, piece.end.canted);
    IncludeSwept(bounds, extent_, piece.start.level, piece.end.level);
  }
  return bounds;
}

std::unique_ptr<SweptTrack::Buffers> SweptTrack::Build(const Chunk& chunk) const {
  static SweptStrips strips;  // Kept for its memory.

  auto buffers = std::make_unique<Buffers>();
  const std::vector<CProfile>& profiles = content_.profiles;
  buffers->strips.resize(profiles.size());
  for (std::size_t profile = 0; profile < profiles.size(); ++profile) {
    strips.Clear();
    for (std::size_t i = 0; i < chunk.pieces.size(); ++i) {
      // The stored phase is used, since the profile's own may have moved on by the time the chunk
      // comes into view.
      SweepProfile(profiles[profile], chunk.pieces[i], chunk.phases[i * profiles.size() + profile], strips);
    }
    if (strips.indices.empty()) continue;
    // Each piece adds the same number of vertices for a given profile, so the division is exact.
    if (!profiles[profile].texture) WeldPieces(strips, strips.vertices.size() / chunk.pieces.size());
    buffers->strips[profile] =
        std::make_unique<Geometry>(std::span<const LitTexturedVertex>(strips.vertices), strips.indices);
  }

  for (const TrackPiece& piece : chunk.pieces) {
    SweepWireframes(content_, piece, [&](auto... line) { buffers->lines.Add(line...); });
  }
  buffers->lines.BuildBuffer();
  return buffers;
}

void SweptTrack::Draw() {
  if (!finished_) return;
  // These bare pointers hold for this call only, as a later Finish may free the buffers.
  inView_.clear();
  for (auto& [cell, chunk] : chunks_) {
    if (!Device->MayBeVisible(chunk.bounds)) continue;
    if (!chunk.buffers) chunk.buffers = Build(chunk);
    inView_.push_back(chunk.buffers.get());
  }

  // Profile by profile: a see-through one must come after all that its author put before it.
  const ScopedState state(*Device, kTrackState);
  SetDefaultMaterial();
  for (std::size_t profile = 0; profile < content_.profiles.size(); ++profile) {
    Device->SetTexture(content_.profiles[profile].texture.get());
    for (const Buffers* buffers : inView_) {
      const Geometry* strips = buffers->strips[profile].get();
      if (strips) Device->Draw(Primitive::Triangles, *strips, 0, strips->Count());
    }
  }
  SetWhiteMaterial();
  for (const Buffers* buffers : inView_) buffers->lines.Draw();
}

}  // namespace maravel
