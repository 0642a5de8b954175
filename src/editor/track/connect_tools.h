// The two tools of the rail editing mode that join things with two clicks: a wire between the arms of two
// poles, and a warp between two free ends of track.
#pragma once

#include "layout/track/links.h"
#include "layout/track/track_observer.h"

namespace maravel {

class CScene;

class ConnectTool {
 public:
  virtual ~ConnectTool() = default;

  // Finds what lies under the pointer, for the next two.
  virtual void Pick() = 0;
  virtual void Click() = 0;
  virtual void Draw() const = 0;
  // Forgets the first click, as any edit of the track does.
  virtual void Reset() = 0;

 private:
  TrackWatch watch_{[this] { Reset(); }};
};

class WireTool final : public ConnectTool {
 public:
  void Pick() override;
  void Click() override;
  void Draw() const override;
  void Reset() override { first_ = {}; }

 private:
  CPoleLink first_;
  const CScene* scene_ = nullptr;  // Of `first_`. A wire cannot leave its scene.
};

class WarpTool final : public ConnectTool {
 public:
  void Pick() override;
  void Click() override;
  void Draw() const override;
  void Reset() override { first_.Clear(); }

 private:
  CTrackNode first_;
};

}  // namespace maravel
