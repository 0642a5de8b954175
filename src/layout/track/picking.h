// What the editors ask of the track under the pointer, the records that hold the answers, and the flags that
// make the answers show. A record forgets its object when that is deleted or split.
#pragma once

#include <optional>

#include "layout/track/links.h"
#include "plugin/objects/pick_query.h"

namespace maravel {

class CLine;
struct Material;

// The flags of a span, connector, pier, pole, wire span or warp. Together they number its highlight.
inline constexpr unsigned kMarked = 1;
inline constexpr unsigned kSelected = 2;

// What is marked replaces the selection; with Shift it is added to it, and with Ctrl taken from it.
unsigned CommitMark(unsigned flags);

// How far from the pointer a point of the track is still found, in pixels.
inline constexpr float kPickReach = 50;
// Of the box that marks a connector or an arm, in pixels.
inline constexpr int kMarkerHalfSize = 5;

class TrackQuery {
 public:
  // The corners of a box may come in any order; a point is given as the first.
  TrackQuery(PickKind queryKind, Vector2 corner = {}, Vector2 opposite = {});

  // Pixels from the query's point; nothing behind the camera.
  std::optional<float> DistanceTo(Vector3 point) const;
  bool Contains(Vector3 point) const;

  // What Box, Commit and Point do to the flags of something centred there.
  void UpdateFlags(unsigned& flags, Vector3 center) const;

  PickKind kind;

 private:
  Vector2 min_, max_;
};

// How far from its centre, in pixels, something of that radius is hit.
float PickRadius(Vector3 center, float radius);

template <class Found>
struct NearestPick {
  float distance = -1;  // Negative until something is found.
  Found found{};

  explicit operator bool() const { return distance >= 0; }
  void Clear() { *this = {}; }

  void Offer(std::optional<float> at, float reach, const Found& candidate) {
    if (at && *at < reach && (distance < 0 || *at < distance)) *this = {*at, candidate};
  }
};

inline NearestPick<CTrackNode> RailScreenPick;
inline NearestPick<CTrackNode> RailWorldPick;  // In metres.
inline NearestPick<CRailConnector*> ConnectorPick;
inline NearestPick<CPier*> PierPick;
inline NearestPick<CLine*> LinePick;
inline NearestPick<CPoleLink> PoleArmPick;
inline NearestPick<CRailEndRef> WarpPick;

// Each marks what its record holds, and says whether that was anything.
bool DrawPickedRailWayEnds();  // RailScreenPick, if it lies in the current scene.
bool DrawPickedWarpEnds();     // RailWorldPick.
bool DrawPolePickMarker();

// The skin's model for a place where track is joined.
void DrawLinkMarker(const CTrackNode& node);

// Which kinds of object show their flags in this frame. The rail editing mode sets them.
struct TrackHighlights {
  bool railWays = false, piers = false, poles = false, lines = false, warps = false;
  // With `railWays`: which others show because of the one in RailScreenPick.
  bool pickedRailWay = false, sameRailBlock = false, sameSpeedLimit = false;
};

inline TrackHighlights EditRailFlags;

inline void ResetEditRailFlags() { EditRailFlags = {}; }

// Null when the object is to be drawn as usual.
const Material* HighlightOfFlags(bool shown, unsigned flags);
// Readies the device for a sweep in SweepMode::Highlight.
void PrepareHighlightSweep(unsigned flags);
Color HighlightColor(unsigned flags);

}  // namespace maravel
