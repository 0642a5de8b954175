/*
 * Reads the platforms of a station from its definition file and prepares them for laying. Read
 * takes one Platform block with its tracks, parts and points. ResolveParent later turns the name
 * of the parent object into an index, which needs the station's objects, and ApplyPartOverrides
 * puts the platform's own parts in place of the caller's.
 */
#include "plugintypes/model/station_platform.h"

#include <algorithm>

#include "foundation/data/language.h"
#include "plugin/model_reader.h"
#include "plugintypes/model/struct_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/track/layer_plugins.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "plugintypes/track/rail_plugin.h"

namespace maravel {
namespace {

// Each track is laid piece by piece, and drawn in every frame of a preview.
constexpr int kMaxTrackNum = 1000;

TrackBundle ReadTracks(DataReader& in) {
  // Kept from before the read, so that the error points at the statement and not behind it.
  const char* const statement = in.Cursor();
  const TrackBundle tracks = TrackBundle::Read(in);
  if (tracks.trackNum > kMaxTrackNum) throw CSynErr(statement, LanguageTexts.InvalidTrackNum);
  return tracks;
}

// Has three outcomes: nothing when the key is absent, null when the name is empty, and otherwise
// the plugin found. A name that is not in the list is an error.
template <class Plugin>
std::optional<Plugin*> ReadPart(DataReader& in, const std::string& typeLabel) {
  const char* const statement = in.Cursor();
  const auto name = in.Try<std::string>(std::string(Plugin::kType.name) + "Plugin");
  if (!name) return std::nullopt;
  Plugin* const plugin = PluginsOf<Plugin>().Find(*name);
  if (!plugin && !name->empty())
    throw CSynErr(statement, "%s (%s): \"%s\"", LanguageTexts.LackedPlugin, typeLabel, *name);
  return plugin;
}

// Must match the order in which Read takes the keys, since users are shown it as the rule.
constexpr const char* kKeyOrder =
    "TrackNum, TrackInterval, Stoppable, OpenDoor, RailPlugin, TiePlugin, GirderPlugin, PierPlugin, "
    "LinePlugin, PolePlugin, LiftRailSurface, EnableCant, ParentObject, Coord";

// Where the points should begin stands a key that was not read: out of its place, or one that this platform
// takes no value for. That is the fault to name first; two points are then missing only because of it.
std::string TooFewPointsMessage(const char* cursor, const CStationPlatform& platform) {
  const std::string& text = LanguageTexts.TwoControlPointNeeded;
  std::string key;
  ReadIdent(cursor, key);
  // An interval is read only for several tracks, so with a single track the key is still standing
  // here.
  if (key == "TrackInterval" && !platform.tracks.IsMultiple())
    return Format("%s (%s)", LanguageTexts.TrackIntervalNotRead, text);
  if (key.empty() || key == "Coord") return Format("%s (Coord %s)", text, LanguageTexts.ExpectedHere);
  return Format("Coord %s; %s %s (the keys of a Platform come in this order: %s)", LanguageTexts.ExpectedHere,
                key, LanguageTexts.StandsInItsPlace, kKeyOrder);
}

}  // namespace

// Optional keys are tried one after another in a fixed order. A key out of its place is passed
// over by every later attempt and is still at the cursor when the points are read, which is how
// TooFewPointsMessage can name it.
std::optional<CStationPlatform> CStationPlatform::Read(DataReader& in) {
  if (!in.TryBegin("Platform")) return std::nullopt;
  CStationPlatform platform;
  platform.tracks = ReadTracks(in);
  in.TryRead("Stoppable", platform.stoppable);
  in.TryArray("OpenDoor", platform.openDoor);
  platform.ReadParts(in);
  in.TryRead("LiftRailSurface", platform.liftRailSurface);
  in.TryRead("EnableCant", platform.enableCant);
  // Remembered for ResolveParent, which can find a wrong name only after this block has been read.
  platform.parentStatement_ = in.Cursor();
  in.TryRead("ParentObject", platform.parentName_);
  for (Vector3 coord; in.TryNumbers("Coord", coord);) platform.coords.push_back(coord);
  if (platform.coords.size() < 2) throw CSynErr(in.Cursor(), TooFewPointsMessage(in.Cursor(), platform));
  in.End();
  return platform;
}

void CStationPlatform::ReadParts(DataReader& in) {
  rail_ = ReadPart<CRailPlugin>(in, LanguageTexts.Rail);
  tie_ = ReadPart<CTiePlugin>(in, LanguageTexts.Tie);
  girder_ = ReadPart<CGirderPlugin>(in, LanguageTexts.Girder);
  pier_ = ReadPart<CPierPlugin>(in, LanguageTexts.Pier);
  line_ = ReadPart<CLinePlugin>(in, LanguageTexts.Line);
  pole_ = ReadPart<CPolePlugin>(in, LanguageTexts.Pole);
}

void CStationPlatform::ResolveParent(const CStructPlugin& station) {
  if (parentName_.empty()) return;
  const auto& objects = station.Objects();
  const auto parent = std::ranges::find(objects, parentName_, &CObject3D::Name);
  if (parent == objects.end()) FailOnName(parentStatement_, LanguageTexts.UndefinedObject, parentName_);
  // An index into the station's objects; if several share the name, the first is taken.
  parentObject = parent - objects.begin();
}

// A part set to null still counts as given: an empty PolePlugin removes the caller's poles, while
// a missing key keeps them. The values must stay in the order of the members of TrackPlugins.
void CStationPlatform::ApplyPartOverrides(TrackPlugins& parts) const {
  parts = {rail_.value_or(parts.rail), tie_.value_or(parts.tie),   girder_.value_or(parts.girder),
           pier_.value_or(parts.pier), line_.value_or(parts.line), pole_.value_or(parts.pole)};
}

}  // namespace maravel
