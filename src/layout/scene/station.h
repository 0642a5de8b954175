// A station: a structure with platforms and their timetables. Its plugin lays the platform tracks when it
// is built, may move them with one of its objects, and may join and part them as it runs.
#pragma once

#include <deque>

#include "layout/routines.h"
#include "layout/scene/platform.h"
#include "layout/scene/structure.h"

namespace maravel {

class CStationPlugin;

class CStation final : public CStruct {
 public:
  // For the reader.
  explicit CStation(CScene& scene) : CStruct(scene) {}
  // Lays the platform tracks in the scene, which is current.
  CStation(CScene& scene, CStationPlugin& stationPlugin, const Pose& pose);

  // In the plugin's order.
  std::deque<CPlatform>& Platforms() { return platforms_; }
  bool HasStoppablePlatform() const;
  CDiaInst& Timetable() { return timetable_; }

  bool IsEditableNow() const override;

  void ConnectRail(PlatformEnd a, PlatformEnd b) override;
  void BranchRail(PlatformEnd a, PlatformEnd b) override;
  void DisconnectRail(PlatformEnd end) override;

  // What stands inside its block.
  void Read(DataReader& in);
  // Once its platforms have their rail ways.
  void ResolveLinks();
  void Write(LayoutWriter& out) const;

 private:
  void PreUpdate() override;
  void Update() override;
  const std::string& DeleteQuestion() const override;
  void DeleteFromScene() override;

  CRailWay* RailWayAt(PlatformEnd end) const;
  void BindMovingPlatforms();
  void MovePlatforms();

  // A platform whose track moves with one of the station's objects.
  struct MovingPlatform {
    CPlatform* platform;
    std::size_t frameIndex;
  };

  std::deque<CPlatform> platforms_;
  std::vector<MovingPlatform> movingPlatforms_;
  CDiaInst timetable_;
};

}  // namespace maravel
