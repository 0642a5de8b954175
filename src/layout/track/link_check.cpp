/*
 * Checks that the pointers between track objects lead to members of the layout and that links made
 * from two sides agree, and keeps the first broken rule. Every network is checked before the first
 * warp, because a warp's connectors may lie in any scene and are looked up in all the collected
 * ones. Slots, ends and wire spans are looked up by address before anything is read through them.
 * Checking goes on after a fault, but later ones do not replace it.
 */
#include "layout/track/link_check.h"

#include <algorithm>
#include <functional>
#include <map>

#include "layout/track/rail_location.h"
#include "layout/track/track_network.h"
#include "layout/track/warp_list.h"

namespace maravel {
namespace {

// No pointer is followed until it has been found here, so even a dangling one is only reported.
template <class T>
class Members {
 public:
  // Keeps addresses of the list's own elements, so the list must outlive this object and lose no
  // element meanwhile. std::less gives a total order even for pointers to unrelated objects, which
  // the plain operator does not promise.
  explicit Members(const std::list<T>& objects) {
    for (const T& object : objects) sorted_.push_back(&object);
    std::ranges::sort(sorted_, std::less<const T*>{});
  }

  // Null is never among the addresses, so it gives false and callers need no test of their own for
  // it.
  bool Has(const T* object) const {
    return std::ranges::binary_search(sorted_, object, std::less<const T*>{});
  }

 private:
  std::vector<const T*> sorted_;
};

struct SceneMembers {
  explicit SceneMembers(const TrackNetwork& track)
      : connectors(track.Connectors()),
        railWays(track.RailWays()),
        piers(track.Piers()),
        lines(track.Lines()),
        poles(track.Poles()) {
    // Counts by address alone and does not look into the spans, since at this point a listed
    // pointer may still be foreign.
    for (const CPole& pole : track.Poles()) {
      for (const CLine* line : pole.Lines()) ++poleListings[{&pole, line}];
    }
  }

  Members<CRailConnector> connectors;
  Members<CRailWay> railWays;
  Members<CPier> piers;
  Members<CLine> lines;
  Members<CPole> poles;
  // How often each pole lists each span. A pole may hold thousands, and a count of its list for each
  // would cost the square of that.
  std::map<std::pair<const CPole*, const CLine*>, int> poleListings;
};

class LinkChecker {
 public:
  explicit LinkChecker(const WarpList& warps) : warps_(warps.Warps()) {}

  const std::optional<BrokenLink>& Fault() const { return fault_; }

  void CheckScene(const TrackNetwork& track) {
    // The entry stays in scenes_ for the warps. The reference holds for this call only: adding the
    // next scene may move the vector's elements.
    const SceneMembers& scene = scenes_.emplace_back(track);
    for (const CRailConnector& connector : track.Connectors()) CheckSlots(connector, scene);
    for (const CRailWay& way : track.RailWays()) CheckRailWay(way, scene);
    for (const CLine& line : track.Lines()) CheckLine(line, scene);
    for (const CPole& pole : track.Poles()) {
      // The lookup must come first, as HangsOn reads the span.
      for (const CLine* line : pole.Lines())
        Require(scene.lines.Has(line) && line->HangsOn(&pole), "A pole lists a wire span that is not on it.",
                {&pole, "Pole"});
    }
  }

  // After every scene.
  void CheckWarp(const CRailWay& warp) { CheckEnds(warp, scenes_); }

 private:
  // `link` is the address of the pointer field itself, not the value it holds, so it tells which
  // of an object's several links is meant.
  struct Where {
    const Addressable* object;
    std::string_view kind;
    const void* link = nullptr;
  };

  // Returns whether this rule holds, even when an earlier fault is the one kept, so that callers
  // can use it to decide whether a pointer may be followed.
  bool Require(bool holds, std::string_view rule, Where where) {
    if (!holds && !fault_) fault_ = BrokenLink{rule, where.object, where.kind, where.link};
    return holds;
  }

  // When the other side named nothing that could be linked, that is where the fault lies.
  bool Require(bool holds, std::string_view rule, Where where, std::string_view counterpartRule,
               Where counterpart) {
    // Read before the call below, which fills fault_. Read afterwards, it would be false for every
    // failure, and the counterpart would never be stored.
    const bool first = !fault_;
    Require(holds, rule, where);
    if (!holds && first) {
      fault_->counterpart = BrokenLink::Side{counterpart.object, counterpart.kind, counterpart.link};
      fault_->counterpartRule = counterpartRule;
    }
    return holds;
  }

  // Warps and rail ways share one class, so only membership of the warp list tells them apart.
  std::string_view KindOf(const CRailWay& way) const { return warps_.Has(&way) ? "Warp" : "RailWay"; }

  void CheckSlots(const CRailConnector& connector, const SceneMembers& scene) {
    for (const int side : {0, 1}) {
      for (const int track : {0, 1}) {
        const CRailEndRef& slot = connector.Slot(side, track);
        const auto [end, way] = slot;
        // Takes the address through `slot`, which refers into the connector. `way` belongs to a
        // copy that ends with this pass of the loop.
        const Where where{&connector, "RailConnector", &slot.railWay};
        // An empty slot breaks no rule. A filled one may hold a rail way of this scene or any
        // warp, and must be known before its link is read.
        if (!way ||
            !Require(scene.railWays.Has(way) || warps_.Has(way), "A connector names foreign track.", where))
          continue;
        // The way must name this very slot in return. If side 1, track 0 holds end 0 of a way,
        // that way's link 0 must give this connector, side 1 and track 0.
        const CRailLink& link = way->Link(end);
        Require(link.connector == &connector && link.side == side && link.track == track,
                "A connector names a rail way that does not end there.", where);
      }
    }
  }

  // A rail way is given its own scene alone, so a connector in another scene counts as lacking. A
  // warp is given all scenes.
  void CheckEnds(const CRailWay& way, std::span<const SceneMembers> scenes) {
    for (const int end : {0, 1}) {
      const CRailLink& link = way.Link(end);
      const Where where{&way, KindOf(way), &link.connector};
      const auto owns = [&](const SceneMembers& scene) { return scene.connectors.Has(link.connector); };
      if (!Require(std::ranges::any_of(scenes, owns), "A rail way lacks a connector.", where)) continue;
      // The reverse of CheckSlots. A slot names just one end, so two ways that claim the same slot
      // cannot both pass.
      const CRailEndRef& slot = link.connector->Slot(link.side, link.track);
      Require(slot.railWay == &way && slot.end == end, "A rail way names a slot that does not hold it.",
              where, "A connector names an address that holds no rail way.",
              {link.connector, "RailConnector", &slot.railWay});
    }
    for (const CRailLocation* location : way.groupEnds)
      Require(location && location->railWay == &way, "A rail way lists a train that is not on it.",
              {&way, KindOf(way)});
  }

  void CheckRailWay(const CRailWay& way, const SceneMembers& scene) {
    CheckEnds(way, {&scene, 1});
    const Where where{&way, "RailWay"};
    Require(way.Frames().size() >= 2, "A rail way has fewer than two frames.", where);
    // Rejects NaN as well as infinity.
    Require(std::isfinite(way.GetLength()), "A rail way is endless.", where);
    for (const CPierLink& link : way.PierLinks())
      Require(scene.piers.Has(link.pier), "A rail way names a foreign pier.", where);
    for (const CRailPoleLink& link : way.PoleLinks())
      Require(scene.poles.Has(link.pole), "A rail way names a foreign pole.", where);
  }

  void CheckLine(const CLine& line, const SceneMembers& scene) {
    for (const CPoleLink& link : line.Links()) {
      const Where where{&line, "Line", &link.pole};
      // A link without a pole passes. Otherwise the pole must list the span exactly once: no
      // listing and a double one both fail. A span with both ends on one pole also needs one
      // listing, not two.
      if (link.pole && Require(scene.poles.Has(link.pole), "A wire span names a foreign pole.", where))
        Require(Listings(scene, link.pole, line) == 1, "A wire span is not listed by its pole.", where);
    }
  }

  static int Listings(const SceneMembers& scene, const CPole* pole, const CLine& line) {
    const auto found = scene.poleListings.find({pole, &line});
    return found != scene.poleListings.end() ? found->second : 0;
  }

  Members<CRailWay> warps_;
  std::vector<SceneMembers> scenes_;
  std::optional<BrokenLink> fault_;
};

}  // namespace

std::optional<BrokenLink> FindBrokenLink(std::span<const TrackNetwork* const> networks,
                                         const WarpList& warps) {
  LinkChecker checker(warps);
  for (const TrackNetwork* network : networks) checker.CheckScene(*network);
  for (const CRailWay& warp : warps.Warps()) checker.CheckWarp(warp);
  return checker.Fault();
}

std::string_view CheckTrackLinks(std::span<const TrackNetwork* const> networks, const WarpList& warps) {
  const std::optional<BrokenLink> broken = FindBrokenLink(networks, warps);
  // The view outlives `broken` because the rules are string literals.
  return broken ? broken->rule : std::string_view();
}

}  // namespace maravel
