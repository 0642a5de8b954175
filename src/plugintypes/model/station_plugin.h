// A structure that brings its own track: the platforms, which are laid when a station is placed.
#pragma once

#include "plugintypes/model/platform_builder.h"
#include "plugintypes/model/struct_plugin.h"

namespace maravel {

class CStationPlugin final : public CStructPlugin {
 public:
  static constexpr PluginType kType{"Station", "Station2.txt", "QP02", "Station.txt"};

  explicit CStationPlugin(std::string directoryName) : CStructPlugin(std::move(directoryName), kType) {}

  void Select() override;

  // A placed station has one platform for each track of each of these.
  const std::vector<CStationPlatform>& Platforms() const { return platforms_; }

  // Of the railway options' parts, except where a platform names its own.
  void BuildPlatforms(const ModelInstance& station, PlatformBuilder& builder) const;

  // Over everything else, about ModelRoot.
  void DrawPlatforms(const PlatformGuide& guide) const;

 private:
  void ReadTypeInfo(ModelReader& in) override;
  void ReadAfterObjects(ModelReader& in) override;
  bool LoadOldBody(OldFileReader& in) override;
  void ReadOldPlatforms(OldFileReader& in, int lineCount, float scale);

  std::vector<PlatformRoute> RoutesAboutModelRoot() const;

  std::vector<CStationPlatform> platforms_;
};

// The current station plugin and its tracks, unless a folder is chosen in its place.
void DrawStationPreview(Vector3 position, Vector3 direction, Vector3 up, const PlatformGuide& guide);

}  // namespace maravel
