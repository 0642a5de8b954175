// The shadow of swept profiles: the outline of the strips that face the sun, added to the scene's volume.
#pragma once

#include "plugintypes/track/section_content.h"
#include "plugintypes/track/track_piece.h"

namespace maravel {

// The pieces of a run must come in order, since each closes what the one before left open.
void CastProfileShadows(std::vector<CProfile>& profiles, const TrackPiece& piece, RunEnds ends);

}  // namespace maravel
