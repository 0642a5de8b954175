// Laying track. Each click adds a corner to a chain whose last point follows the mouse; a second click on
// the last corner, or a click on existing track, builds it as the railway options say.
#pragma once

#include "layout/track/track_chain.h"
#include "layout/track/track_observer.h"
#include "shell/build_mode.h"

namespace maravel {

class CBuildRailMode final : public CBuildMode {
 public:
  CBuildRailMode();
  ~CBuildRailMode() override;

  void ReadSettings(DataReader* in) override;
  void WriteSettings(DataWriter& out) override;

  // It outlasts Esc and other modes, but neither a change of scene nor an edit of the track.
  const TrackChain& Chain() const { return chain_; }

 private:
  void OnActivate() override;
  void HandleInput() override;
  void DrawStatus() override;

  void WaitForStart();
  void Lay();
  void FollowBuildPoint();
  void HandleLayingKeys();
  void Click();
  void AddStep();
  void RestartChain();
  TrackOptions Options() const;

  TrackChain chain_;
  TrackBundle tracks_;  // As the options stood when laying last began.
  TrackWatch watch_{[this] { chain_.Clear(); }};
};

}  // namespace maravel
