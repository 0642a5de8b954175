/*
 * Turns the routes that a station plugin describes into chains of points, which are either laid as
 * track in the station's scene or drawn as a guide. Both uses share the same chain and options, so
 * the preview follows the same path as the build. In a build the plugin hands its routes to the
 * builder, which makes one platform for each track of a route.
 */
#include "layout/scene/platform_tracks.h"

#include "layout/scene/scene.h"
#include "layout/track/track_laying.h"
#include "plugintypes/model/station_plugin.h"

namespace maravel {
namespace {

TrackChain ChainOf(const PlatformRoute& route) {
  TrackChain chain;
  for (const Vector3 point : route.points) chain.Add(point);
  return chain;
}

TrackOptions OptionsOf(const PlatformRoute& route) {
  return {.plugins = route.parts,
          .tracks = route.platform.tracks,
          .liftRailSurface = route.platform.liftRailSurface,
          .enableCant = route.platform.enableCant};
}

class StationBuilder final : public PlatformBuilder {
 public:
  explicit StationBuilder(CStation& station) : station_(station) {}

  void LayPlatform(const PlatformRoute& route) override {
    const LaidTracks laid = LayPlatformTracks(station_.GetScene()->Track(), ChainOf(route), OptionsOf(route));
    for (int track = 0; track < route.platform.tracks.trackNum; ++track) {
      // The platforms sit in a deque, so adding the next one leaves this address valid for the
      // rail ways that already point to it.
      CPlatform& platform = station_.Platforms().emplace_back(station_);
      platform.stoppable = route.platform.stoppable;
      platform.openDoor = route.platform.openDoor;
      for (CRailWay* way : laid[track]) {
        // AddRail keeps only the platform's side of the link, so the rail way's side is set here.
        way->platform = &platform;
        platform.AddRail(*way);
      }
    }
  }

 private:
  CStation& station_;
};

}  // namespace

void LayPlatforms(CStation& station, const CStationPlugin& plugin) {
  StationBuilder builder(station);
  plugin.BuildPlatforms(station, builder);
}

void DrawPlatformGuide(const PlatformRoute& route) {
  CLineBatch lines;
  ChainOf(route).DrawGuide(OptionsOf(route), lines);
  lines.Draw();
}

}  // namespace maravel
