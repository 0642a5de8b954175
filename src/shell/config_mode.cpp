/*
 * Lays out the configuration panel and keeps the settings in step with it. The constructor builds
 * two pages, one function for each group, and hands each control the field it edits or functions
 * that read and set it. The stereo interval is the exception: it is typed as text, which OnFrame
 * parses in every frame and OnActivate replaces with the tidy form of the value. Most fields
 * belong to CurrentSettings, but the mip-map checks edit NextMipMaps.
 */
#include "shell/config_mode.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "foundation/core/format.h"
#include "foundation/core/settings.h"
#include "foundation/data/language.h"
#include "foundation/device/main_window.h"
#include "foundation/draw/text_cache.h"
#include "shell/config_file.h"
#include "shell/undo_ring.h"

namespace maravel {
namespace {

constexpr std::string_view kVersionText = "2.13a";
constexpr std::array<Point, 4> kResolutions{{{640, 480}, {800, 600}, {1024, 768}, {1280, 960}}};
// The columns leave 16 between them: 16 + 232 + 16 = 264.
constexpr int kLeftColumn = 16, kRightColumn = 264, kGroupWidth = 232;

// Hands out the places in a group in reading order, as whole rows or in halves.
class Rows {
 public:
  explicit Rows(CControl& group) : group_(group) {}

  // Both kinds of place end at the same right edge: a whole row at 16 + 200 = 216, a right half at
  // 124 + 92 = 216.
  CSettingsPage::Slot Whole() { return Take(2, 200); }
  CSettingsPage::Slot Half() { return Take(1, 92); }

 private:
  // Counts in halves: an even count is the left place of a row, an odd one the right. After one
  // Whole, two calls of Half get halves 2 and 3, which are x = 16 and x = 124 in the second row.
  // Halves must come in pairs before a Whole, or the wide place would begin at 124 and run out of
  // the group.
  CSettingsPage::Slot Take(int halves, int width) {
    const int half = std::exchange(taken_, taken_ + halves);
    return {group_, half % 2 == 0 ? 16 : 124, 20 + half / 2 * kRowHeight, width};
  }

  CControl& group_;
  int taken_ = 0;
};

// Text without a leading number gives 0, as do negative numbers. "2.5m" gives 2.5, since strtof
// stops at the first character that does not fit, and "5000" gives the maximum of 1000.
float ParseStereoInterval(const std::string& text) {
  const float metres = std::strtof(text.c_str(), nullptr);
  return metres > 0 ? std::min(metres, kMaxStereoInterval) : 0;
}

}  // namespace

CConfigMode::CConfigMode() {
  // The page in front takes the lower place, and so leaves the other's title in sight.
  first_.Create(Format("%s [1/2]", LanguageTexts.Configuration), root_, 1);
  AddInterfaceGroup();
  AddDeviceGroup();
  AddAccessoryGroup();
  AddEffectGroup();
  AddSoundGroup();
  AddMiscellaneousGroup();
  second_.Create(Format("%s [2/2]", LanguageTexts.Configuration), root_, 0);
  AddStereoscopyGroup();
}

void CConfigMode::AddInterfaceGroup() {
  Rows rows(first_.AddGroup(LanguageTexts.Interface, {kLeftColumn, 32, kGroupWidth, 80}));
  first_.AddCheck(rows.Whole(), LanguageTexts.HideTopPanel, CurrentSettings.hideTopPanel);
  first_.AddCheck(rows.Whole(), LanguageTexts.HideSidePanel, CurrentSettings.hideRightPanel);
  first_.AddCheck(rows.Whole(), LanguageTexts.WindowShadow, CurrentSettings.windowShadow);
}

void CConfigMode::AddDeviceGroup() {
  // Each group begins 16 below the end of the one above: 32 + 80 + 16 = 128 here, and 128 + 160 +
  // 16 = 304 for the accessories. A taller group means moving those under it.
  Rows rows(first_.AddGroup(LanguageTexts.Device, {kLeftColumn, 128, kGroupWidth, 160}));
  first_.AddLabel(rows.Whole(), LanguageTexts.NeedRestart);
  first_.AddCheck(rows.Whole(), LanguageTexts.FullScreen, CurrentSettings.fullScreen);
  first_.AddLabel(rows.Whole(), LanguageTexts.Resolution);
  for (const Point size : kResolutions) {
    // A size from Config.txt that is not in the list matches none of the four choices, and stays
    // in force until one is picked. The size is captured by value, because the loop variable is
    // gone when the function is called.
    const auto isChosen = [size] {
      return size == Point{CurrentSettings.screenWidth, CurrentSettings.screenHeight};
    };
    first_.AddChoice(rows.Half(), Format("%d * %d", size.x, size.y), isChosen, [size] {
      CurrentSettings.screenWidth = size.x;
      CurrentSettings.screenHeight = size.y;
    });
  }
  first_.AddLabel(rows.Whole(), LanguageTexts.MipMap);
  // These edit the choice for the next run; CurrentSettings keeps the values with which this one
  // began.
  first_.AddCheck(rows.Half(), LanguageTexts.RailEtc, NextMipMaps.rail);
  first_.AddCheck(rows.Half(), LanguageTexts.Train, NextMipMaps.train);
  first_.AddCheck(rows.Half(), LanguageTexts.StationAndStruct, NextMipMaps.structure);
  first_.AddCheck(rows.Half(), LanguageTexts.Surface, NextMipMaps.surface);
}

void CConfigMode::AddAccessoryGroup() {
  Rows rows(first_.AddGroup(LanguageTexts.Accesories, {kLeftColumn, 304, kGroupWidth, 64}));
  first_.AddCheck(rows.Half(), LanguageTexts.Compass, CurrentSettings.compass);
  first_.AddCheck(rows.Half(), LanguageTexts.WindMeter, CurrentSettings.windMeter);
  first_.AddCheck(rows.Whole(), Format("%s (Ctrl + M)", LanguageTexts.Map), CurrentSettings.showMap);
}

void CConfigMode::AddEffectGroup() {
  Rows rows(first_.AddGroup(LanguageTexts.VisualEffect, {kRightColumn, 32, kGroupWidth, 176}));
  first_.AddCheck(rows.Whole(), Format("%s (Ctrl + S)", LanguageTexts.Shadow), CurrentSettings.shadow);
  first_.AddCheck(rows.Whole(), LanguageTexts.TextureFiltering, CurrentSettings.linearFilter);
  first_.AddCheck(rows.Whole(), LanguageTexts.EnvMap, CurrentSettings.envMap);
  first_.AddCheck(rows.Whole(), LanguageTexts.SpecularLight, CurrentSettings.specularLight);
  first_.AddCheck(rows.Whole(), LanguageTexts.LensflareOfSun, CurrentSettings.sunLensFlare);
  first_.AddCheck(rows.Whole(), LanguageTexts.WhiteoutOfSun, CurrentSettings.sunWhiteout);
  first_.AddCheck(rows.Whole(), LanguageTexts.LensflareOfOthers, CurrentSettings.miscLensFlare);
  first_.AddCheck(rows.Whole(), LanguageTexts.Particle, CurrentSettings.miscParticle);
  first_.AddCheck(rows.Whole(), LanguageTexts.Wind, CurrentSettings.wind);
}

void CConfigMode::AddSoundGroup() {
  Rows rows(first_.AddGroup(LanguageTexts.Sound, {kRightColumn, 224, kGroupWidth, 80}));
  first_.AddCheck(rows.Whole(), LanguageTexts.Interface, CurrentSettings.interfaceSound);
  first_.AddCheck(rows.Half(), LanguageTexts.RailEtc, CurrentSettings.railSound);
  first_.AddCheck(rows.Half(), LanguageTexts.Train, CurrentSettings.trainSound);
  first_.AddCheck(rows.Half(), LanguageTexts.StationAndStruct, CurrentSettings.structSound);
  first_.AddCheck(rows.Half(), LanguageTexts.Surface, CurrentSettings.surfaceSound);
}

void CConfigMode::AddMiscellaneousGroup() {
  // Ends at 320 + 48 = 368, level with the left column's 304 + 64.
  Rows rows(first_.AddGroup(LanguageTexts.Miscellaneous, {kRightColumn, 320, kGroupWidth, 48}));
  first_.AddCheck(rows.Whole(), LanguageTexts.UseUndo, CurrentSettings.useUndo);
}

void CConfigMode::AddStereoscopyGroup() {
  // Room for the largest interval as it is shown: "1000.00" has seven characters.
  constexpr int kMaxIntervalLength = 8;
  CControl& group = second_.AddGroup(LanguageTexts.Stereoscopy, {kLeftColumn, 32, kGroupWidth, 112});
  Rows rows(group);
  StereoMethod& method = CurrentSettings.stereoMethod;
  second_.AddCheck(rows.Whole(), Format("%s (Ctrl + D)", LanguageTexts.StereoscopyEnabled),
                   CurrentSettings.stereoscopy);
  second_.AddLabel(rows.Whole(), LanguageTexts.StereoscopyMethod);
  second_.AddChoice(rows.Whole(), LanguageTexts.ParallelView, method, StereoMethod::Parallel);
  second_.AddChoice(rows.Whole(), LanguageTexts.CrossEyedView, method, StereoMethod::CrossEyed);
  // Placed by hand, because label and field share a row in unequal parts: the label ends at 16 +
  // 136 = 152, where the field begins, and the field ends at 152 + 64 = 216, like a whole row.
  second_.AddLabel({group, 16, 84, 136}, Format("%s [m]", LanguageTexts.StereoscopyInterval));
  stereoInterval_.Create(152, 84, 64, kRowHeight, Format("%.2f", CurrentSettings.stereoInterval), &group,
                         kMaxIntervalLength);
}

// Tidies what was typed on an earlier visit: "5" comes back as "5.00", and "5000" as "1000.00". A
// field left empty, which OnFrame has been taking for 0, gets the default interval instead. The
// text is set last, so that it shows the final value.
void CConfigMode::OnActivate() {
  stereoInterval_.Commit();
  if (stereoInterval_.GetText().empty()) CurrentSettings.stereoInterval = Settings().stereoInterval;
  stereoInterval_.SetText(Format("%.2f", CurrentSettings.stereoInterval));
}

// Input goes first, so that what is typed in this frame counts at once. The field's text is left
// alone here; rewriting it would disturb a half-typed number.
void CConfigMode::OnFrame() {
  root_.ProcessInput();
  CurrentSettings.stereoInterval = ParseStereoInterval(stereoInterval_.GetText());
  // Repeated in every frame while undo is off, so it needs no notice of the moment the check is
  // cleared.
  if (!CurrentSettings.useUndo) ResetUndo();
}

void CConfigMode::DrawContent() {
  TextCache()
      .Get(Format("Version %s / LANG = %s", kVersionText, LanguageName))
      .Draw(4, ScreenHeight - 16, kBlack);
}

}  // namespace maravel
