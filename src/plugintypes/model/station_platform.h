// One Platform block of a station: parallel tracks along a line of control points, what they are built of,
// and whether trains stop there.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vector.h"
#include "plugintypes/track/track_bundle.h"
#include "plugintypes/track/track_plugins.h"

namespace maravel {

class CStructPlugin;

class CStationPlatform {
 public:
  // Nothing when no Platform block stands at the cursor.
  static std::optional<CStationPlatform> Read(DataReader& in);
  // Once the station's objects have been read.
  void ResolveParent(const CStructPlugin& station);

  // Replaces the parts that the block names.
  void ApplyPartOverrides(TrackPlugins& parts) const;

  TrackBundle tracks;
  bool stoppable = true;
  std::array<bool, 2> openDoor{};
  bool liftRailSurface = true;
  bool enableCant = true;

  // The object that carries the tracks, as an index of the station's objects and frame records.
  std::optional<std::size_t> parentObject;
  std::vector<Vector3> coords;  // Two or more, in the station's axes or else the parent object's.

 private:
  void ReadParts(DataReader& in);

  // Nothing for a part that is not named, and null for one that is named "".
  std::optional<CRailPlugin*> rail_;
  std::optional<CTiePlugin*> tie_;
  std::optional<CGirderPlugin*> girder_;
  std::optional<CPierPlugin*> pier_;
  std::optional<CLinePlugin*> line_;
  std::optional<CPolePlugin*> pole_;

  std::string parentName_;
  const char* parentStatement_ = nullptr;  // For the error, while the file is being read.
};

}  // namespace maravel
