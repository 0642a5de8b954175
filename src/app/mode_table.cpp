/*
 * Pairs each mode id with a function that builds the mode, and makes and destroys the modes
 * together with the windows they share. CreateModes walks the table once and hands each new mode
 * to the registry. The shared windows must outlive the modes, because a mode may keep a pointer
 * into one of them. That fixes the order both of creation and of destruction.
 */
#include "app/mode_table.h"

#include "editor/browser/list_mode.h"
#include "editor/browser/plugin_set.h"
#include "editor/browser/railway_option.h"
#include "editor/browser/scene_list_mode.h"
#include "editor/browser/skin_mode.h"
#include "editor/structure/build_struct_mode.h"
#include "editor/structure/edit_struct_mode.h"
#include "editor/structure/struct_option.h"
#include "editor/track/build_rail_mode.h"
#include "editor/track/edit_rail_mode.h"
#include "editor/train/train_list_mode.h"
#include "editor/train/train_modes.h"
#include "editor/train/train_template.h"
#include "editor/train/travel_setting_mode.h"
#include "shell/config_mode.h"
#include "shell/coord_option.h"
#include "shell/file_mode.h"
#include "shell/mode_registry.h"
#include "shell/neutral_mode.h"
#include "shell/quit_mode.h"
#include "shell/simulation_setting_mode.h"
#include "shell/video_mode.h"

namespace maravel {
namespace {

// The arguments of the constructor are template parameters, so each instance is a function without
// parameters and fits the plain pointer in ModeEntry. That is how one class serves several rows:
// CTrackPluginListMode is built six times, each time with another PluginKind.
template <class Mode, auto... kArguments>
std::unique_ptr<CMode> Make() {
  // Nothing is built until CreateModes calls the function, so the table itself can be constexpr.
  return std::make_unique<Mode>(kArguments...);
}

// The id is handed to RegisterMode along with the mode. A new mode needs a row here, or the count
// below no longer matches kModeCount and the build stops.
struct ModeEntry {
  ModeId id;
  std::unique_ptr<CMode> (*make)();
};

// In the order of ModeId, one to a line.
// clang-format off
constexpr ModeEntry kModes[] = {
    {ModeId::Neutral, Make<CNeutralMode>},
    {ModeId::SelectRail, Make<CTrackPluginListMode, PluginKind::Rail>},
    {ModeId::SelectTie, Make<CTrackPluginListMode, PluginKind::Tie>},
    {ModeId::SelectGirder, Make<CTrackPluginListMode, PluginKind::Girder>},
    {ModeId::SelectPier, Make<CTrackPluginListMode, PluginKind::Pier>},
    {ModeId::SelectLine, Make<CTrackPluginListMode, PluginKind::Line>},
    {ModeId::SelectPole, Make<CTrackPluginListMode, PluginKind::Pole>},
    {ModeId::BuildRail, Make<CBuildRailMode>},
    {ModeId::EditRail, Make<CEditRailMode>},
    {ModeId::EditTrain, Make<CTrainPluginListMode>},
    {ModeId::TravelSetting, Make<CTravelSettingMode>},
    {ModeId::SetTrain, Make<CSetTrainMode>},
    {ModeId::TrainView, Make<CTrainViewMode>},
    {ModeId::SelectStruct, Make<CModelPluginListMode, PluginKind::Struct>},
    {ModeId::BuildStruct, Make<CBuildStructMode>},
    {ModeId::EditStruct, Make<CEditStructMode>},
    {ModeId::SelectStation, Make<CModelPluginListMode, PluginKind::Station>},
    {ModeId::BuildStation, Make<CBuildStationMode>},
    {ModeId::EditStation, Make<CEditStationMode>},
    {ModeId::EditScene, Make<CSurfacePluginListMode>},
    {ModeId::SelectEnv, Make<CEnvPluginListMode>},
    {ModeId::SimulationSetting, Make<CSimulationSettingMode>},
    {ModeId::File, Make<CFileMode>},
    {ModeId::Configuration, Make<CConfigMode>},
    {ModeId::SelectSkin, Make<CSkinPluginListMode>},
    {ModeId::Video, Make<CVideoMode>},
    {ModeId::Quit, Make<CQuitMode>},
};
// clang-format on
static_assert(std::size(kModes) == kModeCount);

}  // namespace

// The windows come first: the constructor of CTrackPluginListMode already takes the address of a
// camera inside RailwayOption.
void CreateModes() {
  CreateCoordOptionPanel();
  CreateRailwayOptionWindow();
  CreateStructOptionWindow();
  for (const auto& [id, make] : kModes) RegisterMode(id, make());
}

// The modes go first, while the windows they point into still exist. The plugin sets and train
// templates were filled during loading, not by CreateModes, but are emptied here as well.
void DestroyModesAndPanels() {
  DestroyModes();
  CoordOption.reset();
  RailwayOption.reset();
  StructOption.reset();
  RailwayPluginSets.Clear();
  TrainGroupTemplates.Clear();
}

}  // namespace maravel
