// All the standing track of one plugin, in square chunks of ground. A scene sweeps everything again after
// every edit, so a chunk only notes its pieces: it keeps its buffers when the same ones come again, and
// otherwise makes new ones when it is next in view.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "foundation/draw/batch.h"
#include "plugintypes/track/section_content.h"
#include "plugintypes/track/track_piece.h"

namespace maravel {

class SweptTrack {
 public:
  // The content has been read, and outlives this.
  explicit SweptTrack(const SectionContent& content);

  // Nothing is drawn from Begin until Finish, and then only what was added in between.
  void Begin();
  void Add(const TrackPiece& piece);  // With the profiles' present phases.
  void Finish();

  // With the world matrix at identity.
  void Draw();

 private:
  struct Buffers {
    std::vector<std::unique_ptr<Geometry>> strips;  // For each profile; null when it has no faces.
    CLitLineBatch lines;
  };

  struct Chunk {
    std::vector<TrackPiece> pieces;
    std::vector<float> phases;  // For each piece, one for each profile.
    std::size_t added = 0;      // Since Begin. The pieces beyond are the last sweep's.
    bool changed = false;
    Box bounds;
    std::unique_ptr<Buffers> buffers;
  };

  using Cell = std::pair<int, int>;

  bool IsNextIn(const Chunk& chunk, const TrackPiece& piece) const;
  void DropUnclaimed(Chunk& chunk) const;
  Box BoundsOf(const Chunk& chunk) const;
  std::unique_ptr<Buffers> Build(const Chunk& chunk) const;

  const SectionContent& content_;
  Box extent_;  // Of the content, in its own coordinates.
  std::map<Cell, Chunk> chunks_;
  bool finished_ = false;
  std::vector<const Buffers*> inView_;
};

}  // namespace maravel
