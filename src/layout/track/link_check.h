// The rules that everything which walks the track relies on. The loader refuses a file that breaks one, and
// the tests hold every edit to them.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace maravel {

class Addressable;
class TrackNetwork;
class WarpList;

struct BrokenLink {
  std::string_view rule;
  const Addressable* object = nullptr;  // Whose statement made the link.
  std::string_view kind;                // The name of its block, such as "RailWay".
  const void* link = nullptr;           // The pointer that the statement set, where one statement did.
  // The other side of a link that two statements make, such as a connector's slot for a rail way's end. When
  // its statement named nothing that could be linked, the fault lies there, and `counterpartRule` says it.
  struct Side {
    const Addressable* object = nullptr;
    std::string_view kind;
    const void* link = nullptr;
  };
  std::optional<Side> counterpart{};
  std::string_view counterpartRule{};
};

// The first rule found broken in the track of a whole layout.
std::optional<BrokenLink> FindBrokenLink(std::span<const TrackNetwork* const> networks,
                                         const WarpList& warps);

// Its rule; empty when all hold.
std::string_view CheckTrackLinks(std::span<const TrackNetwork* const> networks, const WarpList& warps);

}  // namespace maravel
