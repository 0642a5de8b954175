/*
 * Ties a station's platforms to the track, to its plugin and to the file. Platforms are paired
 * with the plugin's definitions by order alone, and those whose definition names a parent object
 * have their rail ways carried along after each animation step. Before each pass over the model,
 * the occupancy of all platforms is packed into system switches. The plugin in turn reaches the
 * track through platform ends, which are looked up as rail ways.
 */
#include "layout/scene/station.h"

#include <algorithm>

#include "foundation/data/language.h"
#include "layout/editing.h"
#include "layout/scene/platform_tracks.h"
#include "layout/scene/scene.h"
#include "plugin/switches/system_switches.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/plugin_lists.h"

namespace maravel {

CStation::CStation(CScene& scene, CStationPlugin& stationPlugin, const Pose& pose)
    : CStruct(scene, &stationPlugin, pose) {
  // Binding walks the platforms and their rail ways, so they must be laid first. The base
  // constructor has already posed the model, which gives MovePlatforms its frames.
  LayPlatforms(*this, stationPlugin);
  BindMovingPlatforms();
  MovePlatforms();
}

bool CStation::HasStoppablePlatform() const { return std::ranges::any_of(platforms_, &CPlatform::stoppable); }

bool CStation::IsEditableNow() const {
  return CurrentEditSubject == EditSubject::Stations || CurrentEditSubject == EditSubject::Routines;
}

// A file may have been saved with another version of the plugin, and other platforms.
void CStation::BindMovingPlatforms() {
  if (!plugin) return;
  auto platform = platforms_.begin();
  // One definition covers as many platforms as it has tracks: with 2 tracks and then 1, platforms
  // 0 and 1 take the first definition and platform 2 the second. Surplus platforms or definitions
  // stay unpaired. The list is appended to and not cleared, so this may run only once for a
  // station.
  for (const CStationPlatform& definition : static_cast<CStationPlugin*>(plugin)->Platforms()) {
    for (int track = 0; track < definition.tracks.trackNum && platform != platforms_.end();
         ++track, ++platform) {
      if (!definition.parentObject) continue;
      // Growing a deque at its end does not move its elements, so this pointer holds as long as
      // the platform does.
      movingPlatforms_.push_back({&*platform, *definition.parentObject});
      for (CRailWay* way : platform->RailWays()) way->SetSavedSplits(true);
    }
  }
}

void CStation::MovePlatforms() {
  for (const auto& [platform, frameIndex] : movingPlatforms_) {
    const Matrix4& partToWorld = state.frames[frameIndex].GetMatrix();
    for (CRailWay* way : platform->RailWays()) way->FollowSavedSplits(partToWorld);
  }
}

void CStation::PreUpdate() {
  constexpr unsigned kMaskBits = 32;
  unsigned approach1 = 0, approach2 = 0, stopping = 0, number = 0;
  for (const CPlatform& platform : platforms_) {
    // The remainder is taken before the shift, so a shift by 32, which is undefined, cannot occur.
    // Platform 32 therefore shares bit 0 with platform 0. Open doors at platforms 0 and 2 give a
    // mask of 5.
    const unsigned occupancy = platform.GetOccupancy(), bit = 1u << number++ % kMaskBits;
    if (occupancy & CPlatform::kApproach1) approach1 |= bit;
    if (occupancy & CPlatform::kApproach2) approach2 |= bit;
    if (occupancy & CPlatform::kDoorsOpen) stopping |= bit;
  }
  SystemSwitches[SystemSwitch::Approach1] = static_cast<int>(approach1);
  SystemSwitches[SystemSwitch::Approach2] = static_cast<int>(approach2);
  SystemSwitches[SystemSwitch::Stopping] = static_cast<int>(stopping);
}

void CStation::Update() {
  CStruct::Update();
  // The rail ways follow the frames that the animation has just set; moved any earlier, they would
  // trail the model by one step.
  MovePlatforms();
}

CRailWay* CStation::RailWayAt(PlatformEnd end) const {
  // The plugin may ask for a platform that a loaded station does not have, or for one without rail
  // ways. Both give null, and the callers then leave the track as it is.
  if (end.platform < 0 || end.platform >= std::ssize(platforms_)) return nullptr;
  const std::vector<CRailWay*>& ways = platforms_[end.platform].RailWays();
  if (ways.empty()) return nullptr;
  return end.end == 0 ? ways.front() : ways.back();
}

void CStation::ConnectRail(PlatformEnd a, PlatformEnd b) {
  CRailWay *const first = RailWayAt(a), *const second = RailWayAt(b);
  if (first && second) first->JoinEnds(a.end, *second, b.end);
}

void CStation::BranchRail(PlatformEnd a, PlatformEnd b) {
  CRailWay *const first = RailWayAt(a), *const second = RailWayAt(b);
  if (first && second) first->BranchEnd(a.end, *second, b.end);
}

void CStation::DisconnectRail(PlatformEnd end) {
  if (CRailWay* const way = RailWayAt(end)) way->DetachEnd(end.end);
}

const std::string& CStation::DeleteQuestion() const { return LanguageTexts.DeleteStationCfmMessage; }

void CStation::DeleteFromScene() { GetScene()->DeleteStation(this); }

void CStation::Read(DataReader& in) {
  ReadAddress(in);
  ReadPlugin(in, "StationPlugin", PluginsOf<CStationPlugin>());
  ReadCommon(in, WithPose::Yes);
  in.Begin("PlatformList");
  while (in.TryBegin("Platform")) {
    // The platform is built in place because rail ways and the moving list refer to it by address.
    platforms_.emplace_back(*this).Read(in);
    in.End();
  }
  in.End();
  timetable_.Read(in);
}

void CStation::ResolveLinks() {
  timetable_.ResolveIds();
  // The track is not moved here. That waits for the first Update, when the model has been animated
  // and its frames are set.
  BindMovingPlatforms();
}

void CStation::Write(LayoutWriter& out) const {
  out.WriteAddress(*this);
  out.Write("StationPlugin", SavedPluginName());
  WriteCommon(out, WithPose::Yes);
  out.Begin("PlatformList");
  for (const CPlatform& platform : platforms_) {
    out.Begin("Platform");
    platform.Write(out);
    out.End();
  }
  out.End();
  timetable_.Write(out);
}

}  // namespace maravel
