/*
 * Holds the modes in a fixed array of owning pointers, with the value of ModeId as the index, and
 * looks them up by id or by address. A slot is null until RegisterMode fills it and again after
 * DestroyModes. ReadModesConfig and WriteModesConfig walk the slots in enum order and call through
 * them without a null test, so the whole array must be filled before either runs. BrowserOf and
 * TextsOf are fixed tables that do not touch the slots.
 */
#include "shell/mode_registry.h"

#include <array>

#include "foundation/data/data_reader.h"

namespace maravel {
namespace {

std::array<std::unique_ptr<CMode>, kModeCount> Modes;

}  // namespace

void RegisterMode(ModeId id, std::unique_ptr<CMode> mode) { Modes[static_cast<int>(id)] = std::move(mode); }

// CurrentMode is cleared first, so that it does not point at a destroyed mode while the others are
// going.
void DestroyModes() {
  CurrentMode = nullptr;
  for (auto& mode : Modes) mode.reset();
}

CMode* FindMode(ModeId id) { return Modes[static_cast<int>(id)].get(); }

std::optional<ModeId> IdOf(const CMode& mode) {
  for (int id = 0; id < kModeCount; ++id) {
    if (Modes[id].get() == &mode) return static_cast<ModeId>(id);
  }
  return std::nullopt;
}

// Without the first test, no current mode and an empty slot would both be null and compare equal.
bool IsCurrentMode(ModeId id) { return CurrentMode && CurrentMode == FindMode(id); }

ModeId BrowserOf(PluginKind kind) {
  using enum ModeId;
  // Indexed by the value of PluginKind, so the order must follow that enum: value 6 gives
  // EditTrain. An entry left out would silently become Neutral, whose value is 0.
  constexpr std::array<ModeId, kPluginKinds.size()> kBrowsers{
      SelectRail, SelectTie,     SelectGirder, SelectPier, SelectLine, SelectPole,
      EditTrain,  SelectStation, SelectStruct, EditScene,  SelectEnv,  SelectSkin};
  return kBrowsers[static_cast<int>(kind)];
}

ModeTexts TextsOf(ModeId id) {
// The name is pasted into the table's members: BuildRail gives LanguageTable::BuildRail and
// LanguageTable::BuildRailModeExp. A new mode therefore needs both texts under exactly these
// names.
#define MARAVEL_MODE(name) \
  case ModeId::name: return {&LanguageTable::name, &LanguageTable::name##ModeExp};
  switch (id) {
    case ModeId::Neutral:
      break;
      MARAVEL_MODE(SelectRail)
      MARAVEL_MODE(SelectTie)
      MARAVEL_MODE(SelectGirder)
      MARAVEL_MODE(SelectPier)
      MARAVEL_MODE(SelectLine)
      MARAVEL_MODE(SelectPole)
      MARAVEL_MODE(BuildRail)
      MARAVEL_MODE(EditRail)
      MARAVEL_MODE(EditTrain)
      MARAVEL_MODE(TravelSetting)
      MARAVEL_MODE(SetTrain)
      MARAVEL_MODE(TrainView)
      MARAVEL_MODE(SelectStruct)
      MARAVEL_MODE(BuildStruct)
      MARAVEL_MODE(EditStruct)
      MARAVEL_MODE(SelectStation)
      MARAVEL_MODE(BuildStation)
      MARAVEL_MODE(EditStation)
      MARAVEL_MODE(EditScene)
      MARAVEL_MODE(SelectEnv)
      MARAVEL_MODE(SimulationSetting)
      MARAVEL_MODE(File)
      MARAVEL_MODE(Configuration)
      MARAVEL_MODE(SelectSkin)
      MARAVEL_MODE(Video)
      MARAVEL_MODE(Quit)
  }
#undef MARAVEL_MODE
  return {&LanguageTable::Neutral, nullptr};
}

void ReadModesConfig(DataReader* in) {
  // The modes are called even when `in` is null; only the check for the end of the text needs a
  // file.
  for (const auto& mode : Modes) mode->ReadSettings(in);
  if (in) in->RequireEndOfText();
}

void WriteModesConfig(DataWriter& out) {
  for (const auto& mode : Modes) mode->WriteSettings(out);
}

}  // namespace maravel
