// The rules that everything which walks the track relies on. The loader refuses a file that breaks one, and
// the tests hold every edit to them.
#pragma once

#include <span>
#include <string_view>

namespace maravel {

class TrackNetwork;
class WarpList;

// The first rule found broken in the track of a whole layout; empty when all hold.
std::string_view CheckTrackLinks(std::span<const TrackNetwork* const> networks, const WarpList& warps);

}  // namespace maravel
