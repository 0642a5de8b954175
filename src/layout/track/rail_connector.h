// A node of the track, where the ends of rail ways meet: one on each side is plain track, and a third or
// fourth makes it a point.
#pragma once

#include <array>

#include "layout/object_ids.h"
#include "layout/routines.h"
#include "layout/track/links.h"

namespace maravel {

class CScene;
class CTrainGroup;
class TrackNetwork;
class TrackQuery;

class CRailConnector final : public Addressable {
 public:
  // Its cant is open until UpdateCant or SetCantFromUp.
  CRailConnector(TrackNetwork& network, Vector3 pos, Vector3 dir);
  // Reads what its block holds.
  CRailConnector(TrackNetwork& network, LayoutReader& in);
  CRailConnector(const CRailConnector&) = delete;
  CRailConnector& operator=(const CRailConnector&) = delete;
  ~CRailConnector() override;

  TrackNetwork& Network() const { return network_; }
  CScene* GetScene() const;

  const CSplitter& Frame() const { return frame_; }
  Vector3 Pos() const { return frame_.pos; }
  CSplitter GetOrientedFrame(bool reverse) const { return frame_.Oriented(reverse); }
  void MoveTo(const CSplitter& frame) { frame_ = frame.Oriented(false); }

  float Cant() const { return cant_; }
  // Takes the mean of the linked ends, or none if they lean both ways. False if it was settled already.
  bool UpdateCant();
  void SetCantFromUp(Vector3 up);

  const CRailEndRef& Slot(int onSide, int track) const { return slots_[onSide][track]; }
  const std::array<CRailEndRef, 2>& Slots(int onSide) const { return slots_[onSide]; }
  int LinkCount(int onSide) const { return !!Slot(onSide, 0).railWay + !!Slot(onSide, 1).railWay; }
  int LinkCount() const { return LinkCount(0) + LinkCount(1); }
  bool IsPoint() const { return LinkCount() > 2; }
  // Where one more end can be linked on that side. It has no connector when both slots are taken.
  CRailLink FreeLink(int onSide);

  // As set by hand: 0 is left, 1 right. It is saved as the first element of the default routine.
  int PointState() const { return pointState_; }
  void SetPointState(int state);
  // In a network session this only asks for it.
  void TogglePoint();

  void TestPick(const TrackQuery& query);
  // Colour 0 shows the flags. The label is the point's state.
  void DrawMarker(Color color, bool withLabel) const;

  void Write(LayoutWriter& out) const;

  unsigned flags = 0;
  CPointInst pointInst;

  // Trains keep these.
  CTrainGroup* user = nullptr;      // The group that holds it.
  int side = 0;                     // The side last used.
  std::array<int, 2> trailPoint{};  // On each side, the track last used.

 private:
  friend class CRailWay;  // Keeps the slots and its own links in step.

  TrackNetwork& network_;
  CSplitter frame_;
  float cant_ = 0;
  bool cantSettled_ = false;
  int pointState_ = 0;
  std::array<std::array<CRailEndRef, 2>, 2> slots_{};
};

}  // namespace maravel
