/*
 * Edits CurrentSimulation in place through radio buttons and check boxes bound to its fields. The
 * constructor builds the page group by group and collects in shared_ the controls that must rest
 * during a network session. Each frame locks or frees those, lets the controls take the input, and
 * then notes the speed if the simulation is running.
 */
#include "shell/simulation_setting_mode.h"

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "layout/lockstep.h"
#include "layout/simulation_settings.h"

namespace maravel {
namespace {

CSettingsPage::Slot FiveToARow(CControl& group, int index) {
  const auto left = [](int column) { return column * 448 / 5; };
  // Rounding the column edges instead of the width spreads the remainder of 448 / 5, and the last
  // column ends exactly at 448. Index 7 is column 2 of row 1: x is 16 + 179 = 195, y is 36, and
  // the width is 268 - 179 - 8 = 81.
  const int column = index % 5;
  return {group, 16 + left(column), 20 + index / 5 * kRowHeight, left(column + 1) - left(column) - 8};
}

std::string DayLengthCaption(int index) {
  constexpr int kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
  // A scale of 60 would make a day of 1440 seconds, shown as 24 minutes. The division drops the
  // rest, so 90 seconds would show as 1 minute.
  const int seconds = kDay / SimulationSettings::kTimeScales[index];
  const std::string length = seconds < kMinute ? Format("%d %s", seconds, LanguageTexts.Sec)
                             : seconds < kHour ? Format("%d %s", seconds / kMinute, LanguageTexts.Min)
                                               : Format("%d %s", seconds / kHour, LanguageTexts.Hour);
  // A fresh SimulationSettings tells which choice is the initial one, whatever is current.
  return index == SimulationSettings().dayLength ? Format("%s (%s)", length, LanguageTexts.Init) : length;
}

std::string SpeedCaption(int index) {
  const int factor = SimulationSettings::kSpeedFactors[index];
  if (factor == 0) return LanguageTexts.Paused;
  return factor == 1 ? LanguageTexts.UnitSp : Format("%d %s", factor, LanguageTexts.XSpeed);
}

}  // namespace

CSimulationSettingMode::CSimulationSettingMode() {
  page_.Create(LanguageTexts.SimulationSetting, root_);
  AddDayLengthGroup();
  AddSpeedGroup();
  AddSunGroup();
  AddDrivingGroup();
  page_.AddLabel({page_, 16, 352, 480}, LanguageTexts.SavedInEveryFile);
}

void CSimulationSettingMode::AddDayLengthGroup() {
  CControl& group = page_.AddGroup(LanguageTexts.TimeScale_Exp, {16, 32, 480, 64});
  for (int index = 0; index < std::ssize(SimulationSettings::kTimeScales); ++index) {
    // The position in the table is the value stored. The pointer in shared_ stays good because the
    // page does not move its controls.
    shared_.push_back(&page_.AddChoice(FiveToARow(group, index), DayLengthCaption(index),
                                       CurrentSimulation.dayLength, index));
  }
}

void CSimulationSettingMode::AddSpeedGroup() {
  CControl& group = page_.AddGroup(LanguageTexts.SimulationSpeed, {16, 112, 480, 48});
  for (int index = 0; index < std::ssize(SimulationSettings::kSpeedFactors); ++index) {
    page_.AddChoice(FiveToARow(group, index), SpeedCaption(index), CurrentSimulation.speed, index);
  }
}

void CSimulationSettingMode::AddSunGroup() {
  CControl& group = page_.AddGroup(LanguageTexts.TimeProgress, {16, 176, 480, 64});
  const auto addRow = [&](int y, std::string_view label, int& setting,
                          std::initializer_list<std::string_view> choices) {
    page_.AddLabel({group, 16, y, 128}, label);
    for (int index = 0; const std::string_view choice : choices) {
      // The order of the texts gives the stored values: in the first row Auto is 0, Daytime 1 and
      // Night 2.
      page_.AddChoice({group, 144 + 64 * index, y, 62}, choice, setting, index);
      ++index;
    }
  };
  const LanguageTable& texts = LanguageTexts;
  addRow(20, texts.Rotation_Time, CurrentSimulation.dayAndNight, {texts.Auto, texts.Daytime, texts.Night});
  addRow(36, texts.Revolution_Season, CurrentSimulation.season,
         {texts.Auto, texts.Spring, texts.Summer, texts.Autumn, texts.Winter});
}

void CSimulationSettingMode::AddDrivingGroup() {
  CControl& group = page_.AddGroup(LanguageTexts.Miscellaneous, {16, 256, 480, 64});
  shared_.push_back(
      &page_.AddCheck({group, 16, 20, 448}, LanguageTexts.ManualControl, CurrentSimulation.manualControl));
  shared_.push_back(&page_.AddCheck({group, 16, 36, 448}, LanguageTexts.IgnoreAcceleration,
                                    CurrentSimulation.ignoreAcceleration));
}

void CSimulationSettingMode::LockSharedSettings() {
  for (CControl* const control : shared_) control->enabled = !ActiveSession;
}

void CSimulationSettingMode::OnActivate() { LockSharedSettings(); }

void CSimulationSettingMode::OnFrame() {
  // Comes before the input, so that a click cannot change a shared setting in the frame that finds
  // a new session.
  LockSharedSettings();
  root_.ProcessInput();
  // A pause has the factor 0 and leaves the last running speed remembered.
  if (CurrentSimulation.GetSpeedFactor() > 0) CurrentSimulation.rememberedSpeed = CurrentSimulation.speed;
}

}  // namespace maravel
