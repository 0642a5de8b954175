// One piece of a layout's world, with its own ground, sky, camera, track, stations and structures. All
// scenes are stepped; CurrentScene is the one that is drawn and edited.
#pragma once

#include "layout/scene/station.h"
#include "layout/stand_in_names.h"
#include "layout/track/track_network.h"
#include "layout/view/camera.h"

namespace maravel {

class CEnvPlugin;
class CSurfacePlugin;

// Which way SnapToSurface may move a point.
struct SnapFreedom {
  bool raise = false, lower = false;
};

struct SurfacePoint {
  Vector3 point, normal;
};

enum class ActivateCamera : bool { No, Yes };

// As a structure it is its own ground. Either plugin may be missing.
class CScene final : public CStruct {
 public:
  // For the reader.
  CScene();
  CScene(CSurfacePlugin* surface, CEnvPlugin* environment, std::string sceneName);
  ~CScene() override;

  CSurfacePlugin* SurfacePlugin() const;
  CEnvPlugin* EnvPlugin() const { return environment_; }
  void SetEnvPlugin(CEnvPlugin* environment) {
    environment_ = environment;
    envNames_.Forget();
  }

  // "(2/3) Harbour"
  std::string GetCaption() const;

  CCamera& Camera() { return camera_; }
  TrackNetwork& Track() { return track_; }
  const TrackNetwork& Track() const { return track_; }

  // Makes it CurrentScene. As a placed model it is stepped by Step.
  void MakeCurrent(ActivateCamera activate);
  // The track plugins hold the geometry of one scene at a time: this one's, if it is current.
  void RebuildModels();

  // Sets _SEASON for the models in this scene.
  void GetSeason() const;
  void Step();
  // Begins the frame, through the environment.
  void Draw();
  // The sun's flare, over everything else.
  void DrawOverlay() const;

  // The ground.

  std::optional<PickHit> IntersectSurface(Vector3 origin, Vector3 direction,
                                          PickSides sides = PickSides::Front);
  // The ground below or above a point, onto which the point is moved as far as that is allowed.
  std::optional<SurfacePoint> SnapToSurface(Vector3& point, SnapFreedom freedom = {});

  // Stations and structures: those built newest first, then those loaded in the file's order.

  const std::vector<std::unique_ptr<CStation>>& Stations() const { return stations_; }
  const std::vector<std::unique_ptr<CStruct>>& Structs() const { return structs_; }

  CStation& AddStation(CStationPlugin& stationPlugin, const Pose& pose);
  CStruct& AddStruct(CStructPlugin& structPlugin, const Pose& pose);

  // After SetPickRegion.
  void SelectStations(PickKind kind);
  void SelectStructs(PickKind kind);

  // Null stands for all that are selected. True when any was deleted. A station's track stays.
  bool DeleteStation(const CStation* station);
  bool DeleteStruct(const CStruct* structure);

  // Drops the group's routines at every point and station.
  void ForgetTrainGroup(const CTrainGroup* group);
  // Before the scene is removed: deletes its stations and takes every train off its track.
  void DetachContents();

  // What stands inside its block.
  void Read(LayoutReader& in);
  void ResolveLinks();
  void Write(LayoutWriter& out) const;

  std::string name;
  int index = 0;             // In the layout's list.
  Vector3 cursorPoint;       // Where the build modes are.
  Vector3 savedCursorPoint;  // Where they start when the scene becomes current.

 private:
  void PublishSurroundings() const;
  void BeginFrame();
  void ResolvePlatforms();

  CEnvPlugin* environment_ = nullptr;
  StandInNames envNames_;
  CCamera camera_;
  std::vector<std::unique_ptr<CStation>> stations_;
  std::vector<std::unique_ptr<CStruct>> structs_;
  TrackNetwork track_{*this};  // Last, so that it goes while the platforms that it names are still there.
};

}  // namespace maravel
