#include "app/mode_table.h"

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

template <class Mode, auto... kArguments>
std::unique_ptr<CMode> Make() {
  return std::make_unique<Mode>(kArguments...);
}

struct ModeEntry {
  ModeId id;
  std::unique_ptr<CMode> (*make)();
};

// In the order of ModeId, one to a line.
// clang-format off
constexpr ModeEntry kModes[] = {
    {ModeId::Neutral, Make<CNeutralMode>},
    {ModeId::SimulationSetting, Make<CSimulationSettingMode>},
    {ModeId::File, Make<CFileMode>},
    {ModeId::Configuration, Make<CConfigMode>},
    {ModeId::Video, Make<CVideoMode>},
    {ModeId::Quit, Make<CQuitMode>},
};
// clang-format on

}  // namespace

void CreateModes() {
  CreateCoordOptionPanel();
  for (const auto& [id, make] : kModes) RegisterMode(id, make());
}

void DestroyModesAndPanels() {
  DestroyModes();
  CoordOption.reset();
}

}  // namespace maravel
