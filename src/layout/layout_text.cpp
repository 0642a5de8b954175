// The top level of a layout's text, and the steps that turn what was read into a layout that runs.

#include "foundation/data/language.h"
#include "layout/layout_file.h"
#include "layout/plugin_links.h"
#include "layout/scene/scene.h"
#include "layout/simulation_settings.h"
#include "layout/track/link_check.h"
#include "layout/train/rail_blocks.h"
#include "layout/train/train_group.h"
#include "platform/system/clock.h"
#include "plugin/plugin_list.h"
#include "plugin/switches/static_switches.h"
#include "plugintypes/current_plugins.h"

namespace maravel {
namespace {

constexpr std::string_view kDatafileType = "Layout";
constexpr float kOldestVersion = 2;
// This has to be a float like the version read from the header. 2.11 as a float lies slightly
// below 2.11 as a double, so against a double a file of exactly this version would count as older
// and its Simulation block would be left unread.
constexpr float kFirstVersionWithSimulation = 2.11f;

void WriteLayoutInfo(DataWriter& out, std::string_view note) {
  const LocalTime now = GetLocalTime();
  out.Header(kDatafileType);
  out.Begin("LayoutInfo");
  out.Write("Date", Format("%04d/%02d/%02d (%s) %02d:%02d:%02d", now.year, now.month, now.day,
                           WeekdayNames[now.weekday], now.hour, now.minute, now.second));
  out.Write("Note", note);
  out.End();
}

// The four settings go through ReadIndex because they are used as table positions or choices: with
// a count of 4, 0 to 3 pass and 4 is a parse error at its statement. The statements stand in the
// order in which WriteTime puts them out.
void ReadTime(DataReader& in, LayoutClock& clock, SimulationSettings& settings) {
  in.Begin("Time");
  clock.Read(in);
  settings.dayLength = ReadIndex(in, "TimeScale", SimulationSettings::kTimeScales.size());
  settings.speed = ReadIndex(in, "SimulationSpeed", SimulationSettings::kSpeedFactors.size());
  settings.dayAndNight = ReadIndex(in, "EarthRotation", SimulationSettings::kDayAndNightChoices);
  settings.season = ReadIndex(in, "EarthRevolution", SimulationSettings::kSeasonChoices);
  in.End();
}

void WriteTime(DataWriter& out, const LayoutClock& clock, const SimulationSettings& settings) {
  out.Begin("Time");
  clock.Write(out);
  out.Write("TimeScale", settings.dayLength);
  out.Write("SimulationSpeed", settings.speed);
  out.Write("EarthRotation", settings.dayAndNight);
  out.Write("EarthRevolution", settings.season);
  out.End();
}

// The flags are cleared first because Read passes in CurrentSimulation, which outlives a layout. A
// file without the block would otherwise run with the flags of the layout before it.
void ReadSimulation(DataReader& in, float version, SimulationSettings& settings) {
  settings.manualControl = settings.ignoreAcceleration = false;
  if (version < kFirstVersionWithSimulation) return;
  in.Begin("Simulation");
  in.Read("ManualControl", settings.manualControl);
  in.Read("IgnoreAcceleration", settings.ignoreAcceleration);
  in.End();
}

void WriteSimulation(DataWriter& out, const SimulationSettings& settings) {
  out.Begin("Simulation");
  out.Write("ManualControl", settings.manualControl);
  out.Write("IgnoreAcceleration", settings.ignoreAcceleration);
  out.End();
}

// Appends one object for each block until another name comes; no block at all is an empty list.
// Each object has its own allocation, so link slots inside it stay where they are while the vector
// grows, as LayoutReader::Link demands.
template <class T>
void ReadBlocks(LayoutReader& in, std::string_view name, std::vector<std::unique_ptr<T>>& list) {
  while (in.TryBegin(name)) {
    list.emplace_back(std::make_unique<T>())->Read(in);
    in.End();
  }
}

// An empty list leaves no trace in the text, which ReadBlocks takes as no objects. Entries must
// not be null.
template <class T>
void WriteBlocks(LayoutWriter& out, std::string_view name, const std::vector<std::unique_ptr<T>>& list) {
  for (const auto& item : list) {
    out.Begin(name);
    item->Write(out);
    out.End();
  }
}

}  // namespace

std::optional<LayoutInfo> ReadLayoutInfo(DataReader& in) {
  const std::optional<float> version = in.TryHeader(kDatafileType, kOldestVersion);
  if (!version) return std::nullopt;
  in.Begin("LayoutInfo");
  std::string date = in.Require<std::string>("Date");
  std::string note = in.Require<FreeText>("Note").text;
  in.End();
  return LayoutInfo{*version, std::move(date), std::move(note)};
}

// The shared tables are emptied before anything is read. Saved ids start from 1 in each text, so
// ids left by the layout before would make the first Address statements fail as duplicates.
void CLayout::Read(LayoutReader& in) {
  ClearStaticSwitches();
  ClearObjectIds();
  MissingPluginSet.clear();
  StandInPluginSet.clear();

  const std::optional<LayoutInfo> header = ReadLayoutInfo(in);
  if (!header) in.Fail();
  // Stored before the rest is read, since ReadSimulation goes by the version.
  info = *header;
  ReadTime(in, clock_, CurrentSimulation);
  ReadSimulation(in, info.version, CurrentSimulation);
  wind_.Read(in);
  ReadLists(in);
  Renumber();
  // Comes last because the text names objects ahead of their blocks: train groups, for one, are
  // read before the scenes that hold the track.
  ResolveLinks(in);
}

void CLayout::ReadLists(LayoutReader& in) {
  warps_.Read(in);
  ReadRailBlocks(in);

  in.Begin("TrainGroupList");
  ReadBlocks(in, "TrainGroup", groups_);
  in.End();

  in.Begin("SceneList");
  // Kept as an id, for the scenes come after it. Start turns it into a scene.
  in.Read("CurrentScene", savedCurrentScene_);
  ReadBlocks(in, "Scene", scenes_);
  // Whatever follows the brace is not even looked at.
  if (*in.Cursor() != '}') in.Fail();
}

// Fills in the pointers, lets rail blocks, groups and scenes resolve the ids they kept themselves,
// and only then checks the track links across all scenes together. A broken link ends the load
// with a CSynErr that points into the text.
void CLayout::ResolveLinks(LayoutReader& in) {
  in.ResolveLinks();
  ResolveRailBlocks();
  for (const auto& group : groups_) group->ResolveIds();

  std::vector<const TrackNetwork*> networks;
  for (const auto& scene : scenes_) {
    scene->ResolveLinks();
    networks.push_back(&scene->Track());
  }
  if (std::optional<BrokenLink> broken = FindBrokenLink(networks, warps_)) {
    // Blames the end that the text got wrong. Say A links to B, while B's link names id 99, which
    // nothing has: if the check reports A with B as counterpart, the message moves to B's
    // statement and B's rule.
    if (broken->counterpart && in.IsUnresolved(broken->counterpart->link)) {
      broken->rule = broken->counterpartRule;
      std::tie(broken->object, broken->kind, broken->link) =
          std::tie(broken->counterpart->object, broken->counterpart->kind, broken->counterpart->link);
    }
    // At the statement that made the link, else at the object's Address.
    const char* statement = broken->link ? in.StatementOf(broken->link) : nullptr;
    if (!statement) statement = in.StatementOf(broken->object);
    // The address is the id as the file gives it, in hexadecimal: id 26 is shown as 0000001A.
    throw CSynErr(statement ? statement : in.Cursor(), "%s: %s\n%s, Address = %08X",
                  LanguageTexts.SyntaxError, broken->rule, broken->kind,
                  static_cast<std::uint32_t>(broken->object->Id()));
  }
}

void CLayout::Start() {
  PublishSimulationSettings();
  PublishClock();
  // Makes sure of at least one scene, which the fallback to scenes_.front() below relies on.
  if (scenes_.empty()) AppendScene(DefaultSurfacePlugin, LanguageTexts.InitialScene);
  // Null when the file named no scene or an id that is not a scene; the first scene is then shown.
  CScene* const named = ResolveObjectId<CScene>(savedCurrentScene_);
  (named ? *named : *scenes_.front()).MakeCurrent(ActivateCamera::Yes);
  CurrentTrainGroup = GetTrainGroupByIndex(0);

  ReconcileHolds();
  for (const auto& group : groups_) group->RestoreOnTrack();
  for (const auto& scene : scenes_) scene->Track().ClearMarks();

  frameCounter_ = 0;
  Step(1);
}

// The blocks must come in the order in which Read takes them. Simulation is written whatever
// version was loaded. Links may precede their objects: IdOf numbers an object at its first
// mention, so a rail way first named as 5 by a train group also gets Address 5 in its scene.
void CLayout::Write(LayoutWriter& out) const {
  WriteLayoutInfo(out, info.note);
  WriteTime(out, clock_, CurrentSimulation);
  WriteSimulation(out, CurrentSimulation);
  wind_.Write(out);
  warps_.Write(out);
  WriteRailBlocks(out);

  out.Begin("TrainGroupList");
  WriteBlocks(out, "TrainGroup", groups_);
  out.End();

  out.Begin("SceneList");
  out.WriteLink("CurrentScene", CurrentScene);
  WriteBlocks(out, "Scene", scenes_);
  out.End();
}

}  // namespace maravel
