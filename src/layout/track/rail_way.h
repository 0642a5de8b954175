// One piece of track between two connectors: its frames, the plugins that dress it, and what stands and
// runs on it. A warp is a rail way without frames or scene, which a train passes in no distance.
//
// End e names slot (side, track) of a connector exactly when that slot names end e. Only this class
// changes either.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "layout/object_ids.h"
#include "layout/stand_in_names.h"
#include "layout/track/links.h"
#include "plugintypes/track/track_bundle.h"
#include "plugintypes/track/track_plugins.h"

namespace maravel {

class CLine;
class CPlatform;
class CRailVisitor;
class CScene;
class TrackNetwork;
class TrackQuery;
struct CRailLocation;
struct SpanCounter;
struct TrackBuildState;

inline constexpr int kNoSpeedLimit = -1;

// Where parallel tracks have got to with their piers or poles, summed for their centre line to go on from.
struct SpacingSum {
  // Sets the counter to go on from their mean; to 0 when there are none.
  void Resume(SpanCounter& counter) const;

  float position = 0, length = 0;
  int count = 0;
};

class CRailWay final : public Addressable {
 public:
  // Takes the two slots, which must be free. It has no frames until it is built. Null makes a warp.
  CRailWay(TrackNetwork* network, const CRailLink& link0, const CRailLink& link1,
           const TrackPlugins& plugins = {}, std::optional<TrackBundle> bundle = {});
  // Reads what its block holds.
  CRailWay(TrackNetwork* network, LayoutReader& in);
  CRailWay(const CRailWay&) = delete;
  CRailWay& operator=(const CRailWay&) = delete;
  ~CRailWay() override;

  bool IsWarp() const { return network_ == nullptr; }
  TrackNetwork* Network() const { return network_; }
  CScene* GetScene() const;

  const TrackPlugins& Plugins() const { return plugins_; }
  // The centre line of parallel tracks, which carries the girder, piers and poles that they share.
  bool IsMultiTrackDummy() const { return bundle_.has_value(); }
  const std::optional<TrackBundle>& Bundle() const { return bundle_; }

  const std::string& RailBlock() const { return railBlock_; }  // Empty for none.
  int SpeedLimit() const { return speedLimit_; }               // km/h
  // Both are refused by a warp, a dummy, and a rail way that is not selected.
  bool SetRailBlock(std::string_view name);
  bool SetSpeedLimit(int limit);

  // Links

  const CRailLink& Link(int end) const { return links_[end]; }
  CRailConnector& Connector(int end) const { return *links_[end].connector; }
  // The slots across the connector at that end.
  const std::array<CRailEndRef, 2>& FarSlots(int end) const;
  // Whether new track can join at that position, leaving toward that end.
  bool IsOpenAt(int end, Vector3 pos) const;
  // A train's end lies on it, or a train holds one of its connectors.
  bool IsInUse() const;

  // Geometry

  const std::vector<CSplitter>& Frames() const { return frames_; }
  float GetLength() const { return length_; }
  // From that end to the first frame at least 5 m in.
  Vector3 ProbeDirection(int end) const;
  // The index of the frame that ends the span nearest to a point.
  std::size_t NearestSpan(Vector3 point) const;
  float DistanceTo(Vector3 point) const;
  // One of its ends, as a place to attach to.
  CTrackNode EndNode(int end);

  // False when the visitor ended the walk. Steps are spans cut into pieces of about 4 m.
  bool WalkSpans(bool forward, CRailVisitor& visitor) const;
  bool WalkSteps(bool forward, CRailVisitor& visitor) const;

  // Track that moves with a part of a station keeps its frames in that part's coordinates, and is saved so.
  void SetSavedSplits(bool keep);
  bool IsMoving() const { return !savedFrames_.empty(); }
  void FollowSavedSplits(const Matrix4& partToWorld);

  // Building

  // The two steps that finish a new rail way. Its connectors' cants must be settled, and rail ways that
  // continue each other must come in their order, since the plugins run on from one to the next.
  void BuildFrames();
  void BuildFittings(TrackBuildState& state);  // Piers, poles and wire.
  // Sets its plugins running on from end 1, or else from end 0, so that new track continues without a seam.
  void UpdateMapV(bool forward) const;
  void SumMapV(bool forward, SpacingSum& piers, SpacingSum& poles) const;

  const std::vector<CPierLink>& PierLinks() const { return pierLinks_; }
  const std::vector<CRailPoleLink>& PoleLinks() const { return poleLinks_; }
  // The pole from which its wire can go on beyond an end, if any.
  CPoleLink GetEndPoleLink(bool last) const;

  // Editing. What is left of the connectors waits for TrackNetwork::PurgeConnectors.

  // Cuts it at the node unless that is one of its ends, and gives the slot where a branch can leave there;
  // that has no connector when none is free. This one keeps end 0. `pending` nodes follow their halves.
  CRailLink Split(CTrackNode node, std::span<CTrackNode* const> pending = {});
  // Cuts wherever selected and unselected spans meet.
  void SplitAtSelection();

  // For stations that change their own track. Each is refused while a train holds a connector involved, and
  // says whether it left a connector to be purged, which it then did.
  bool JoinEnds(int end, CRailWay& other, int otherEnd);
  bool BranchEnd(int end, CRailWay& other, int otherEnd);
  bool DetachEnd(int end);

  // Picking and drawing

  // A warp has one span.
  unsigned& SpanFlags(std::size_t span) { return IsWarp() ? warpFlags_ : frames_[span].flags; }
  bool IsSelected() const;
  void ClearMarks();
  void Pick(const TrackQuery& query);
  void PickNear(Vector3 point);
  void PickWarp(const TrackQuery& query);

  void RebuildModels() const;
  void Draw() const;
  void DrawEndMarkers() const;
  void DrawWarp() const;

  void Write(LayoutWriter& out) const;

  CPlatform* platform = nullptr;
  std::vector<CRailLocation*> groupEnds;

 private:
  friend class CRailSectionSweeper;
  friend class TrackNetwork;
  friend class WarpList;

  // Before it is erased: tells the observers, and leaves its platform and its slots.
  void Retire();
  void ForgetPicks() const;

  void LinkEnd(int end, const CRailLink& link);
  void UnlinkEnd(int end);
  void MoveEnd(int end, const CRailLink& link);
  CRailConnector& CopyConnector(int end) const;
  bool LeadsTo(int end, const CRailWay& other) const;
  bool MayRelink(int end, const CRailWay& other, int otherEnd) const;
  bool IsAtEnd(int end, Vector3 pos) const;
  bool TakesSettings() const { return !IsWarp() && !IsMultiTrackDummy() && IsSelected(); }

  void SetFrames(std::vector<CSplitter> frames);
  void MeasureFrames();
  void TakePhases();
  void AddPierLink(float distance, CPier& pier) { pierLinks_.push_back({pierPos_ + distance, &pier}); }
  void AddPoleLink(float distance, CPole& pole, int arm, bool shared) {
    poleLinks_.push_back({polePos_ + distance, arm, shared, &pole});
  }
  void RestorePhases() const;
  const CLine* WireInto(const CRailPoleLink& link) const;
  // Whether it stands piers itself: those shared by several tracks stand on the dummy between them.
  bool PlacesPiers() const { return plugins_.pier && plugins_.PierIsShared() == IsMultiTrackDummy(); }
  // The pier plugin's counter where the rail way begins: from end 0 to its first pier. PierPos has grown by
  // the length only where the rail way stood its piers, and files have always held it so.
  float PierStart() const { return PlacesPiers() ? pierPos_ - length_ : pierPos_; }
  float PierPosFrom(float start) const { return PlacesPiers() ? start + length_ : start; }
  TrackStack Stack() const { return plugins_.Stack(IsMultiTrackDummy()); }

  CRailWay& Cut(const CSplitter& at, std::size_t span);
  void HandOverFrames(CRailWay& second, std::size_t span);
  void HandOverFittings(CRailWay& second, float pierStart);
  void HandOverGroupEnds(CRailWay& second);

  void ReadDressing(LayoutReader& in);
  void ReadCourse(LayoutReader& in);
  void ReadFittings(LayoutReader& in);
  void WriteDressing(LayoutWriter& out) const;
  void WriteCourse(LayoutWriter& out) const;
  void WriteFittings(LayoutWriter& out) const;
  void DropUnresolved();

  TrackNetwork* network_;
  std::array<CRailLink, 2> links_{};
  TrackPlugins plugins_;
  StandInNames standInNames_;  // A piece split off keeps them.
  std::optional<TrackBundle> bundle_;
  std::string railBlock_;
  int speedLimit_ = kNoSpeedLimit;
  unsigned warpFlags_ = 0;

  std::vector<CSplitter> frames_;
  std::vector<CSplitter> savedFrames_;
  float length_ = 0;
  Box bounds_;

  // The phases of the plugins at end 0.
  std::vector<float> railMapV_, tieMapV_, girderMapV_, lineMapV_;
  // Each starts at the plugin's counter and grows by the length as the piers or poles are placed; the links'
  // positions are on these scales.
  float pierPos_ = 0, polePos_ = 0;
  std::vector<CPierLink> pierLinks_;
  std::vector<CRailPoleLink> poleLinks_;
};

}  // namespace maravel
