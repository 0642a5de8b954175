// For whoever keeps pointers into the track across edits: hears of every split and deletion, in any scene,
// for as long as it lives. A scene that is destroyed reports all its objects first.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace maravel {

class CPole;
class CRailConnector;
class CRailWay;

// An observer may look at the track, but neither edit it nor make or destroy an observer.
class TrackObserver {
 public:
  TrackObserver() { all_.push_back(this); }
  TrackObserver(const TrackObserver&) = delete;
  TrackObserver& operator=(const TrackObserver&) = delete;
  virtual ~TrackObserver() { std::erase(all_, this); }

  // After the cut: `first` has kept end 0, and `second` is new.
  virtual void OnRailWaySplit(CRailWay& /*first*/, CRailWay& /*second*/) {}
  // Just before the object goes. Warps count as rail ways.
  virtual void OnRailWayDeleted(const CRailWay& /*way*/) {}
  virtual void OnConnectorDeleted(const CRailConnector& /*connector*/) {}
  virtual void OnPoleDeleted(const CPole& /*pole*/) {}

  template <class... Parameters, class... Arguments>
  static void NotifyAll(void (TrackObserver::*event)(Parameters...), Arguments&... arguments) {
    for (TrackObserver* observer : all_) (observer->*event)(arguments...);
  }

 private:
  static inline std::vector<TrackObserver*> all_;
};

// Runs a function whenever a CTrackNode or CPoleLink that was kept may have gone stale.
class TrackWatch final : public TrackObserver {
 public:
  explicit TrackWatch(std::function<void()> onChange) : onChange_(std::move(onChange)) {}

 private:
  void OnRailWaySplit(CRailWay&, CRailWay&) override { onChange_(); }
  void OnRailWayDeleted(const CRailWay&) override { onChange_(); }
  void OnPoleDeleted(const CPole&) override { onChange_(); }

  std::function<void()> onChange_;
};

}  // namespace maravel
