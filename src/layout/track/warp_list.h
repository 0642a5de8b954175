// The warps of a layout. Each joins two connectors, usually of different scenes, so no scene can own it.
#pragma once

#include <list>

#include "layout/track/picking.h"
#include "layout/track/rail_way.h"

namespace maravel {

class WarpList {
 public:
  WarpList() = default;
  WarpList(const WarpList&) = delete;
  WarpList& operator=(const WarpList&) = delete;
  ~WarpList();

  // In file order, with those made since in front.
  std::list<CRailWay>& Warps() { return warps_; }
  const std::list<CRailWay>& Warps() const { return warps_; }

  // Splits the track at both places and joins them. Null when they are one, or either has no slot left.
  CRailWay* Connect(CTrackNode first, CTrackNode second);

  // Those that are selected or have lost the track at an end, but none that a train holds.
  bool DeleteSelected();
  // Every warp with an end there, held or not. Call it before that scene is destroyed.
  void DeleteInto(const TrackNetwork& network);

  // These two heed only the ends in the current scene. Point fills WarpPick.
  void Pick(const TrackQuery& query);
  void Draw() const;

  // The WarpList block.
  void Read(LayoutReader& in);
  void Write(LayoutWriter& out) const;

 private:
  template <class Condition>
  bool DeleteIf(Condition condition);

  std::list<CRailWay> warps_;
};

}  // namespace maravel
