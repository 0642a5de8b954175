/*
 * Holds a scene's ground, track, stations and structures together through stepping, drawing,
 * picking, editing and files. Step and Draw first publish the season, serial, camera and sun,
 * which the models find in global switches and objects. Loading has two phases: Read fills the
 * objects in, then ResolveLinks connects the rail ways, platforms and timetables. Platforms and
 * rail ways point at each other, so a station's platforms are detached before the station is
 * destroyed. Adding or deleting a station also rebuilds the track models.
 */
#include "layout/scene/scene.h"

#include <unordered_set>

#include "foundation/device/device.h"
#include "foundation/draw/render_target.h"
#include "foundation/draw/shadow_volume.h"
#include "foundation/draw/view.h"
#include "layout/editing.h"
#include "layout/layout.h"
#include "layout/plugin_links.h"
#include "layout/simulation_settings.h"
#include "layout/train/occupancy.h"
#include "plugin/switches/system_switches.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/environment/env_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/plugin_lists.h"

namespace maravel {
namespace {

constexpr float kCameraDistance = 200, kNearestCamera = 2, kFarthestCamera = 5000;
constexpr float kSunDistance = 1e8f;

// A point is still caught by ground that lies this far on the other side of it.
constexpr float kSnapMargin = 10;

SurfacePoint ToSurfacePoint(const PickHit& hit) {
  return {hit.point, TriangleNormal(hit.triangle[0], hit.triangle[1], hit.triangle[2])};
}

// The list owns its models through pointers, so the returned reference stays valid when later
// insertions shift the entries.
template <class Model>
Model& Prepend(std::vector<std::unique_ptr<Model>>& models, std::unique_ptr<Model> model) {
  return **models.insert(models.begin(), std::move(model));
}

// A named model is matched by address whatever its selection; the selection counts only when no
// name is given.
bool IsToBeDeleted(const CStruct& model, const CStruct* named) {
  return named ? &model == named : model.IsSelected();
}

template <class Model>
void ReadList(DataReader& in, std::string_view listName, std::string_view blockName, CScene& scene,
              std::vector<std::unique_ptr<Model>>& models) {
  in.Begin(listName);
  while (in.TryBegin(blockName)) {
    // The model enters the list before it is read, which keeps the file's order. Each block that
    // TryBegin opens needs its own End, or the next TryBegin would look inside the old block.
    models.emplace_back(std::make_unique<Model>(scene))->Read(in);
    in.End();
  }
  in.End();
}

template <class Model>
void WriteList(LayoutWriter& out, std::string_view listName, std::string_view blockName,
               const std::vector<std::unique_ptr<Model>>& models) {
  out.Begin(listName);
  for (const auto& model : models) {
    out.Begin(blockName);
    model->Write(out);
    out.End();
  }
  out.End();
}

}  // namespace

CScene::CScene() : CScene(nullptr, nullptr, {}) {}

CScene::CScene(CSurfacePlugin* surface, CEnvPlugin* environment, std::string sceneName)
    : CStruct(*this, surface, {}), name(std::move(sceneName)), environment_(environment) {
  camera_.Init(kCameraDistance, kNearestCamera, kFarthestCamera, true);
  // The ray falls from a height of 100 over the origin. Without a surface plugin or a hit, both
  // cursor points keep their defaults.
  if (const auto ground = IntersectSurface({0, 100, 0}, -kAxisY))
    cursorPoint = savedCursorPoint = ground->point;
}

CScene::~CScene() {
  // Scenes other than the current one may be destroyed too, and they must leave the pointer alone.
  if (CurrentScene == this) CurrentScene = nullptr;
}

CSurfacePlugin* CScene::SurfacePlugin() const { return static_cast<CSurfacePlugin*>(plugin); }

std::string CScene::GetCaption() const {
  return Format("(%d/%d) %s", index + 1, CurrentLayout->SceneCount(), name);
}

void CScene::MakeCurrent(ActivateCamera activate) {
  // This has to come before RebuildModels, which does nothing for a scene that is not current.
  CurrentScene = this;
  CurrentSurfacePlugin = SurfacePlugin();
  CurrentEnvPlugin = environment_;
  if (environment_) environment_->MakeCurrent();
  StopAllSoundEffects();

  camera_.SetTrackTarget({});
  if (activate == ActivateCamera::Yes) camera_.Activate();
  cursorPoint = savedCursorPoint;
  RebuildModels();
  if (OnSceneMadeCurrent) OnSceneMadeCurrent();
}

void CScene::RebuildModels() {
  if (this == CurrentScene) track_.RebuildModels();
}

void CScene::GetSeason() const {
  static constexpr std::array kSeasonOfMonth{3, 3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3};  // 0 is spring.
  const bool southern = environment_ && environment_->Latitude() < 0;
  // Months count from 1, and the south is half a year ahead. Month 1 gives index 0 and season 3,
  // winter; in the south it gives index 6 and season 1, summer. Month 9 in the south wraps from 14
  // to 2, which is spring.
  const int month = (CurrentClock.month - 1 + (southern ? 6 : 0)) % 12;
  const int chosen = CurrentSimulation.season;
  // A chosen season counts from 1 because 0 means automatic, so choice 1 becomes 0, spring, and
  // choice 4 becomes 3, winter.
  SystemSwitches[SystemSwitch::Season] =
      chosen == SimulationSettings::kAuto ? kSeasonOfMonth[month] : chosen - 1;
}

// What this scene's models can tell of where they are.
void CScene::PublishSurroundings() const {
  GetSeason();
  SystemSwitches[SystemSwitch::Serial] = index;
  CameraObject.SetPosition(GetViewEye(), GetViewForward(), ViewMatrix.Column(1));

  Vector3 light = Normalize(LightDirection);
  if (light.x == 0 && light.y == 0) light.z = 1;  // There may be no light yet.
  // The sun stands against the direction of its light: light falling along (0, -1, 0) puts it 1e8
  // straight up.
  SunObject.SetPosition(light * -kSunDistance, light, kAxisY);
}

void CScene::Step() {
  PublishSurroundings();
  for (const auto& station : stations_) station->MakeCurrent();
  for (const auto& structure : structs_) structure->MakeCurrent();
  // The scene's own MakeCurrent hides the inherited one, so the base is named to step the ground
  // as a model.
  CPlacedModel::MakeCurrent();
}

void CScene::BeginFrame() {
  if (environment_) {
    environment_->Update();
    // The environment takes over the whole start of the frame. The plain light and black
    // background below serve only a scene without one.
    return;
  }
  Device->Change({.lighting = true, .depthTest = true, .depthWrite = true});
  SetSunLight({-1, -2, -1}, ToColorF(kWhite));
  BeginSceneFrame(kBlack);
}

void CScene::Draw() {
  PublishSurroundings();
  BeginFrame();
  // The ground can close the shadows only when some of it lies below the eye. The test runs before
  // the ground is drawn, and the ground's frames are handed over after that, once drawing has
  // updated them.
  const bool groundEndsShadows = ShadowPassActive && IntersectSurface(GetViewEye(), -kAxisY);
  CStruct::Draw();
  if (groundEndsShadows) SceneShadowVolume.SetGround(state.frames);
  track_.Draw();
  for (const auto& station : stations_) station->Draw();
  for (const auto& structure : structs_) structure->Draw();
}

void CScene::DrawOverlay() const {
  if (environment_) environment_->DrawSky();
}

std::optional<PickHit> CScene::IntersectSurface(Vector3 origin, Vector3 direction, PickSides sides) {
  if (!plugin) return std::nullopt;
  // Scenes may share a surface plugin, so it is bound to this scene before each test; otherwise it
  // could answer for another scene's ground.
  plugin->Bind(*this);
  return SurfacePlugin()->HitTest(origin, direction, sides);
}

// Two rays look for ground, and the freedom decides which hit may move the point. Only its height
// changes. With neither freedom the point stays put, but the ground found is still returned.
std::optional<SurfacePoint> CScene::SnapToSurface(Vector3& point, SnapFreedom freedom) {
  const Vector3 given = point;
  const auto below = IntersectSurface(given + kAxisY * kSnapMargin, -kAxisY, PickSides::Front);
  // The downward ray starts 10 above the point, so its hit may lie higher than the point. With the
  // point at 0 and ground at 4, landing needs both freedoms; with lower alone, 4 < 0 fails and the
  // point stays.
  const bool landed = below && freedom.lower && (freedom.raise || below->point.y < given.y);
  if (landed) point.y = below->point.y;

  // Where there is ground on both sides, the higher one wins.
  const auto above = IntersectSurface(given - kAxisY * kSnapMargin, kAxisY, PickSides::Back);
  // With the point at 0, ground at -30 and at 20, and both freedoms, the point first lands on -30
  // and then rises to 20. If nothing was landed on, a hit from just under the point is taken even
  // though it is lower.
  if (above && freedom.raise && (above->point.y > point.y || (freedom.lower && !landed))) {
    point.y = above->point.y;
  }

  if (!above && !below) return std::nullopt;
  // The upper hit is preferred here even when the point was not moved to it, so the returned
  // height can differ from the point's.
  return ToSurfacePoint(above ? *above : *below);
}

CStation& CScene::AddStation(CStationPlugin& stationPlugin, const Pose& pose) {
  CStation& station = Prepend(stations_, std::make_unique<CStation>(*this, stationPlugin, pose));
  // The station's constructor has laid new track, which the track models do not show until they
  // are rebuilt.
  RebuildModels();
  return station;
}

CStruct& CScene::AddStruct(CStructPlugin& structPlugin, const Pose& pose) {
  return Prepend(structs_, std::make_unique<CStruct>(*this, &structPlugin, pose));
}

void CScene::SelectStations(PickKind kind) {
  for (const auto& station : stations_) station->Pick(kind);
}

void CScene::SelectStructs(PickKind kind) {
  for (const auto& structure : structs_) structure->Pick(kind);
}

bool CScene::DeleteStation(const CStation* station) {
  const auto doomed = [station](const auto& candidate) { return IsToBeDeleted(*candidate, station); };
  for (const auto& candidate : stations_) {
    if (!doomed(candidate)) continue;
    // Rail ways and trains still refer to these platforms, so they must let go before the erase
    // below destroys them.
    for (CPlatform& platform : candidate->Platforms()) platform.Detach();
  }
  if (std::erase_if(stations_, doomed) == 0) return false;
  RebuildModels();  // Track that used to move now stands still.
  return true;
}

bool CScene::DeleteStruct(const CStruct* structure) {
  // Structures own no track, so unlike a deleted station this needs neither detaching nor a
  // rebuild.
  return std::erase_if(structs_,
                       [&](const auto& candidate) { return IsToBeDeleted(*candidate, structure); }) > 0;
}

void CScene::ForgetTrainGroup(const CTrainGroup* group) {
  for (CRailConnector& connector : track_.Connectors()) connector.pointInst.ForgetTrainGroup(group);
  for (const auto& station : stations_) station->Timetable().ForgetTrainGroup(group);
}

void CScene::DetachContents() {
  for (const auto& station : stations_) {
    for (CPlatform& platform : station->Platforms()) platform.Detach();
  }
  // The platforms are detached by now, so no rail way is left pointing into the stations that go
  // here.
  stations_.clear();
  for (CRailConnector& connector : track_.Connectors()) StopUser(connector);
  for (CRailWay& way : track_.RailWays()) StopGroups(way);
}

void CScene::Read(LayoutReader& in) {
  ReadAddress(in);
  name = in.Require<FreeText>("Name").text;
  ReadPlugin(in, "SurfacePlugin", PluginsOf<CSurfacePlugin>());
  ReadPluginLink(in, "EnvPlugin", environment_, envNames_);
  ReadCommon(in, WithPose::No);
  // As dragging keeps the focus over the ground.
  if (camera_.Read(in) && SurfacePlugin()) SurfacePlugin()->Contains(camera_.focus);
  // The blocks must be read in the order in which Write puts them out. The track comes before the
  // stations, so its platform links can be resolved only after both are in.
  track_.Read(in);
  ReadList(in, "StationList", "Station", *this, stations_);
  ReadList(in, "StructList", "Struct", *this, structs_);
}

void CScene::ResolveLinks() {
  // The order matters: rail ways first find the platforms they name, then the platforms settle
  // their lists, and only then can a station bind the rail ways of its moving platforms.
  track_.ResolveLinks();
  ResolvePlatforms();
  for (const auto& station : stations_) station->ResolveLinks();
}

// A file tells twice which rail ways a platform has. Either telling is enough, and where the two disagree
// the rail way is believed.
void CScene::ResolvePlatforms() {
  for (CRailWay& way : track_.RailWays()) {
    // A link into another scene is dropped before the lists are settled, so that such a rail way
    // counts as having no platform.
    if (way.platform && way.platform->Station().GetScene() != this) way.platform = nullptr;
  }
  // A rail way is listed by its own platform only; a search of the platform's for each would cost the
  // square of their number.
  std::unordered_set<const CRailWay*> listed;
  for (const auto& station : stations_) {
    for (CPlatform& platform : station->Platforms()) {
      // If platform A lists a rail way that names B, A passes it over, and B gets it from its own
      // list or from the last loop.
      platform.ResolveIds();
      listed.insert(platform.RailWays().begin(), platform.RailWays().end());
    }
  }
  for (CRailWay& way : track_.RailWays()) {
    // This catches rail ways that name a platform which does not list them. Those already listed
    // are skipped, or they would stand in the list twice.
    if (way.platform && !listed.contains(&way)) way.platform->AddRail(way);
  }
}

void CScene::Write(LayoutWriter& out) const {
  out.WriteAddress(*this);
  out.Write("Name", name);
  out.Write("SurfacePlugin", SavedPluginName());
  out.Write("EnvPlugin", envNames_.SavedName(environment_));
  WriteCommon(out, WithPose::No);
  out.Raw("\n");
  camera_.Write(out);
  out.Raw("\n");
  track_.Write(out);
  WriteList(out, "StationList", "Station", stations_);
  out.Raw("\n");
  WriteList(out, "StructList", "Struct", structs_);
}

}  // namespace maravel
