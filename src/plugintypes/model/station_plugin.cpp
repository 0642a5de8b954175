#include "plugintypes/model/station_plugin.h"

#include "foundation/core/settings.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "plugin/model_reader.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/first_edition.h"
#include "plugintypes/model/model_preview.h"

namespace maravel {
namespace {

// "(x,y,z)". First-edition models face backwards.
bool ReadOldPoint(OldFileReader& in, float scale, Vector3& point) {
  Vector3 read;
  if (!(in.Skip('(') && in.Read(read.x) && in.Skip(',') && in.Read(read.y) && in.Skip(',') &&
        in.Read(read.z))) {
    return false;
  }
  in.Skip(')');
  point = Vector3{-read.x, read.y, -read.z} * scale;
  return true;
}

}  // namespace

void CStationPlugin::ReadTypeInfo(ModelReader& in) {
  in.Begin("StationInfo");
  in.End();
  while (auto platform = CStationPlatform::Read(in)) platforms_.push_back(std::move(*platform));
}

void CStationPlugin::ReadAfterObjects(ModelReader&) {
  for (CStationPlatform& platform : platforms_) platform.ResolveParent(*this);
}

bool CStationPlugin::LoadOldBody(OldFileReader& in) {
  const std::optional<float> scale = ReadOldScale(in);
  int lineCount = 0;
  if (!scale || !in.Read(lineCount)) return false;
  ReadOldPlatforms(in, lineCount, *scale);
  mipMap_ = CurrentSettings.structMipMap;
  LoadMainObject(*scale, true);
  return true;
}

// A line of two points ends a platform. One that gives the same point twice is a bend on the way. A fault is
// reported as any fault of a body, without a line: "Station <name>" and the reason.
void CStationPlugin::ReadOldPlatforms(OldFileReader& in, int lineCount, float scale) {
  const auto fail = [](const std::string& reason) { throw CSynErr(nullptr, reason); };
  bool ended = true;
  for (int line = 0; line < lineCount; ++line) {
    Vector3 from, to;
    if (!ReadOldPoint(in, scale, from) || !in.Skip(',') || !ReadOldPoint(in, scale, to))
      fail(LanguageTexts.PlatformReadError);
    if (ended) platforms_.emplace_back();
    ended = from != to;
    platforms_.back().coords.push_back(from);
    if (ended) platforms_.back().coords.push_back(to);
  }
  if (!ended && platforms_.back().coords.size() < 2) fail(LanguageTexts.TwoControlPointNeeded);
}

// As trains and the station's effects number them: each of a block's parallel tracks is a platform.
void CStationPlugin::Select() {
  CurrentStationPlugin = this;
  int numbered = 0;
  for (const CStationPlatform& platform : platforms_) numbered += platform.tracks.trackNum;
  AnnounceSelection(*this, Format("\n%s: %d", LanguageTexts.PlatformNum, numbered));
}

std::vector<PlatformRoute> CStationPlugin::RoutesAboutModelRoot() const {
  std::vector<PlatformRoute> routes;
  TrackPlugins parts = GetRailwayOption();
  for (const CStationPlatform& platform : platforms_) {
    platform.ApplyPartOverrides(parts);  // Plugins rely on these holding for the later platforms too.
    std::vector<Vector3> points = platform.coords;
    if (!platform.parentObject) {
      for (Vector3& point : points) point = ModelRoot.PointToWorld(point);
    }
    routes.push_back({platform, std::move(points), parts});
  }
  return routes;
}

void CStationPlugin::BuildPlatforms(const ModelInstance& station, PlatformBuilder& builder) const {
  station.SetWorldMatrix();
  for (const PlatformRoute& route : RoutesAboutModelRoot()) builder.LayPlatform(route);
}

void CStationPlugin::DrawPlatforms(const PlatformGuide& guide) const {
  const ScopedState overlay(
      *Device, {.lighting = false, .depthTest = false, .depthWrite = false, .filter = Filter::Point});
  SetDefaultMaterial();
  Device->SetWorld(IdentityMatrix);
  Device->SetTexture(nullptr);
  for (PlatformRoute& route : RoutesAboutModelRoot()) {
    // Nothing will move these lines with their object, as the layout moves the track that it has laid.
    if (const std::optional<std::size_t> parent = route.platform.parentObject) {
      for (Vector3& point : route.points) point = Objects()[*parent]->PointToWorld(point);
    }
    guide(route);
  }
}

void DrawStationPreview(Vector3 position, Vector3 direction, Vector3 up, const PlatformGuide& guide) {
  if (!BeginModelPreview(CurrentStationPlugin)) return;
  CurrentStationPlugin->DrawPreview(position, direction, up);
  CurrentStationPlugin->DrawPlatforms(guide);
}

}  // namespace maravel
