// A station's platform: a run of rail ways along which trains may stop. The rail ways belong to the scene,
// and each names its platform in turn.
#pragma once

#include <array>

#include "layout/object_ids.h"

namespace maravel {

class CRailWay;
class CStation;

class CPlatform : public Addressable {
 public:
  // The bits of GetOccupancy.
  static constexpr unsigned kApproach1 = 1, kApproach2 = 2, kDoorsOpen = 4;

  explicit CPlatform(CStation& station) : station_(station) {}

  CStation& Station() const { return station_; }

  // From the platform's start to its end.
  const std::vector<CRailWay*>& RailWays() const { return railWays_; }
  float GetLength() const;
  unsigned GetOccupancy() const;

  // These keep only the platform's side of the link.
  void AddRail(CRailWay& way);
  void InsertRailAfter(const CRailWay& way, CRailWay& added);
  void RemoveRail(const CRailWay& way);

  // Before it is deleted: trains forget it, and its rail ways become plain track.
  void Detach();

  // What stands inside its block.
  void Read(DataReader& in);
  // After the rail ways have resolved their side. Takes those of its scene that no other platform has.
  void ResolveIds();
  void Write(LayoutWriter& out) const;

  bool stoppable = false;
  std::array<bool, 2> openDoor{};  // Left and right.

 private:
  static constexpr float kUnmeasured = -1;

  CStation& station_;
  std::vector<CRailWay*> railWays_;
  std::vector<ObjectId> savedRailWays_;
  mutable float length_ = kUnmeasured;
};

}  // namespace maravel
