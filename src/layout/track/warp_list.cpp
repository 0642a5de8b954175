/*
 * Keeps the warps, which are rail ways made without a network of their own, and joins them to
 * connectors that belong to the scenes' networks. Every deletion goes through DeleteIf, which also
 * clears up the connectors that the warps leave behind.
 */
#include "layout/track/warp_list.h"

#include <algorithm>

#include "foundation/device/device.h"
#include "layout/track/track_network.h"
#include "layout/track/track_observer.h"

namespace maravel {

WarpList::~WarpList() {
  for (const CRailWay& warp : warps_) TrackObserver::NotifyAll(&TrackObserver::OnRailWayDeleted, warp);
}

CRailWay* WarpList::Connect(CTrackNode first, CTrackNode second) {
  if (first.railWay == second.railWay && first.end == second.end) return nullptr;
  // Both places may lie on one rail way, where this cut can move the first to the new half.
  // Passing `first` along keeps it right for the next cut.
  const CRailLink to = second.railWay->Split(second, std::array{&first});
  const CRailLink from = first.railWay->Split(first);
  if (!from.connector || !to.connector || (from.connector == to.connector && from.side == to.side))
    return nullptr;
  return &warps_.emplace_front(nullptr, from, to);
}

template <class Condition>
bool WarpList::DeleteIf(Condition condition) {
  std::vector<TrackNetwork*> touched;
  warps_.remove_if([&](CRailWay& warp) {
    if (!condition(warp)) return false;
    // The networks are noted while the warp still has its connectors. They are purged after the
    // removal, when its links no longer count.
    for (const int end : {0, 1}) {
      TrackNetwork* const network = &warp.Connector(end).Network();
      if (std::ranges::find(touched, network) == touched.end()) touched.push_back(network);
    }
    warp.Retire();
    return true;
  });
  for (TrackNetwork* network : touched) network->PurgeConnectors();
  // Each deleted warp notes at least one network, so an empty list means that none went.
  return !touched.empty();
}

bool WarpList::DeleteSelected() {
  return DeleteIf([](const CRailWay& warp) {
    // The warp itself counts as one link, so fewer than two means that no track is left there.
    const bool dangles = warp.Link(0).LinkCount() < 2 || warp.Link(1).LinkCount() < 2;
    return (warp.IsSelected() || dangles) && !warp.IsInUse();
  });
}

void WarpList::DeleteInto(const TrackNetwork& network) {
  DeleteIf([&](const CRailWay& warp) {
    return &warp.Connector(0).Network() == &network || &warp.Connector(1).Network() == &network;
  });
}

void WarpList::Pick(const TrackQuery& query) {
  WarpPick.Clear();
  for (CRailWay& warp : warps_) warp.PickWarp(query);
}

void WarpList::Draw() const {
  const ScopedState unlit(*Device, {.lighting = false});
  Device->SetTexture(nullptr);
  Device->SetWorld(IdentityMatrix);
  for (const CRailWay& warp : warps_) warp.DrawWarp();
}

}  // namespace maravel
