// A chain of points along which track is to be laid. Every inner point is a corner, which the track rounds;
// the first and the last may be attached to existing track, each of several parallel tracks on its own.
//
// Attached ends point into the track: drop the chain when a TrackWatch says so.
#pragma once

#include <vector>

#include "foundation/draw/batch.h"
#include "layout/track/links.h"
#include "layout/track/track_curve.h"
#include "plugintypes/track/track_bundle.h"
#include "plugintypes/track/track_plugins.h"

namespace maravel {

struct SnapFreedom;

struct TrackOptions {
  TrackPlugins plugins{};
  TrackBundle tracks{};
  bool liftRailSurface = true;  // The points are on the ground, and the rails above them.
  bool enableCant = true;
};

// One point of the chain.
struct CTrackCursor {
  // Snaps it to the current scene's surface as far as it may move, and gives the result.
  Vector3 SetPosition(Vector3 position, SnapFreedom freedom);

  // Null unless that track is attached here.
  const CTrackNode* Attachment(int track) const;
  int AttachedCount() const;
  // The user has begun to attach the tracks here, or has finished.
  bool IsAttaching() const { return ends.size() > 1 || AttachedCount() > 0; }
  bool IsFullyAttached(int trackNum) const {
    return std::ssize(ends) == trackNum && Attachment(trackNum - 1);
  }

  Vector3 pos;
  std::vector<CTrackNode> ends{};  // One for each track dealt with so far; the last is being chosen.

  bool onSurface = false;  // Ground was found above or below it.
  Vector3 surfacePos{}, surfaceNormal{};
};

// The stretch of one track that rounds one corner.
struct ChainPiece {
  CurvePoint start, end;
};

class TrackChain {
 public:
  bool IsEmpty() const { return points_.empty(); }
  std::size_t Size() const { return points_.size(); }
  const CTrackCursor& operator[](std::size_t index) const { return points_[index]; }
  CTrackCursor& operator[](std::size_t index) { return points_[index]; }
  // The last point, which follows the pointer.
  CTrackCursor& Current() { return points_.back(); }

  void Add(Vector3 pos) { points_.push_back({pos}); }
  void Clear() { points_.clear(); }

  // Attaches the track being chosen at the current point, or detaches it if the node is empty. False when no
  // track could reach the node; that track is then detached.
  bool AttachTrackEnd(const CTrackNode& node, int trackNum);
  // Takes back the last step: an attachment, or the current point.
  void RemoveLast();

  // Whether the chain ends at that point: it is the last, all its tracks are attached, or the next lies
  // within 4.5 m.
  bool IsNearNext(std::size_t index, int trackNum) const;
  // The first point at which it ends. What follows is not laid.
  std::size_t EndIndex(int trackNum) const;

  // Track 0 is the leftmost; track `trackNum` is the centre line.
  std::vector<ChainPiece> Pieces(const TrackOptions& options, int track) const;

  // The preview of every track, with the markers of the points. Leaves lighting and the depth test off.
  void Draw(const TrackOptions& options) const;
  // Only its lines, added to a batch, and the radii, which are drawn at once.
  void DrawGuide(const TrackOptions& options, CLineBatch& lines) const;

 private:
  std::vector<CTrackCursor> points_;
};

// How far the top of the rails lies above the chain's points.
float SurfaceLift(const TrackOptions& options);

}  // namespace maravel
