// The six plugins that a track is dressed with. Any of them may be missing.
#pragma once

#include "plugintypes/track/track_stack.h"

namespace maravel {

class CLinePlugin;
class CPierPlugin;
class CPolePlugin;

struct TrackPlugins {
  CRailPlugin* rail = nullptr;
  CTiePlugin* tie = nullptr;
  CGirderPlugin* girder = nullptr;
  CPierPlugin* pier = nullptr;
  CLinePlugin* line = nullptr;
  CPolePlugin* pole = nullptr;

  TrackStack Stack(bool bundle) const { return {rail, tie, girder, bundle}; }

  // A part that serves several tracks is laid once, along their centre line.
  bool GirderIsShared() const;
  bool PierIsShared() const;
  bool PoleIsShared() const;
};

// The current plugins that are ticked in the railway options.
TrackPlugins GetRailwayOption();

}  // namespace maravel
