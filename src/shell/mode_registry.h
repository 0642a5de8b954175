// The program's modes by name. The application makes them and hands them over; everybody else finds them
// here.
#pragma once

#include <memory>
#include <optional>

#include "foundation/data/language.h"
#include "plugintypes/plugin_lists.h"
#include "shell/mode.h"

namespace maravel {

// In the order in which the modes are made and destroyed, and in which their blocks stand in Config.txt.
enum class ModeId {
  Neutral,
  SelectRail,
  SelectTie,
  SelectGirder,
  SelectPier,
  SelectLine,
  SelectPole,
  BuildRail,
  EditRail,
  EditTrain,
  TravelSetting,
  SetTrain,
  TrainView,
  SelectStruct,
  BuildStruct,
  EditStruct,
  SelectStation,
  BuildStation,
  EditStation,
  EditScene,
  SelectEnv,
  SimulationSetting,
  File,
  Configuration,
  SelectSkin,
  Video,
  Quit,
};
inline constexpr int kModeCount = static_cast<int>(ModeId::Quit) + 1;

void RegisterMode(ModeId id, std::unique_ptr<CMode> mode);
void DestroyModes();

// Null before the mode has been made and after it has gone.
CMode* FindMode(ModeId id);
template <class Mode>
Mode* FindMode(ModeId id) {
  return dynamic_cast<Mode*>(FindMode(id));
}
std::optional<ModeId> IdOf(const CMode& mode);
bool IsCurrentMode(ModeId id);

// The mode in which plugins of a type are chosen, and which shows one in the viewer.
ModeId BrowserOf(PluginKind kind);

struct ModeTexts {
  TextKey name;
  TextKey hint;  // Of its button. The neutral mode has none.
};
ModeTexts TextsOf(ModeId id);

// Every mode's block of Config.txt, and then the end of the text. `in` is null when there is no such file.
// A fault throws CSynErr.
void ReadModesConfig(DataReader* in);
void WriteModesConfig(DataWriter& out);

}  // namespace maravel
