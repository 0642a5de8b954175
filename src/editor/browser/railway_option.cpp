/*
 * Runs the railway option window and moves its values to and from the data files. The controls are
 * the source of truth: Show fills them, and Publish reads them back into CurrentRailwayOptions,
 * after a Show as well as after each round of input. Code that wants to change the options
 * therefore goes through SetRailwayOption, since a value written straight into
 * CurrentRailwayOptions is lost at the next Publish. Typed numbers may be out of range until
 * ValidateRailwayOption or WriteLayingOptions corrects them.
 */
#include "editor/browser/railway_option.h"

#include <cmath>
#include <cstdlib>

#include "editor/browser/plugin_set.h"
#include "foundation/core/text.h"
#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/device/device.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/track/track_preview.h"
#include "shell/mode_bar.h"

namespace maravel {
namespace {

struct CheckLayout {
  TextKey caption;
  bool RailwayOptions::*value;
  int x, y, width;
};

// Row i belongs to checks_[i], in the constructor, in Show and in Publish. A new row also needs a
// larger checks_ array in the header.
constexpr CheckLayout kChecks[] = {
    {&LanguageTable::Rail, &RailwayOptions::rail, 8, 36, 66},
    {&LanguageTable::Tie, &RailwayOptions::tie, 78, 36, 67},
    {&LanguageTable::Girder, &RailwayOptions::girder, 149, 36, 67},
    {&LanguageTable::Pier, &RailwayOptions::pier, 8, 52, 66},
    {&LanguageTable::Line, &RailwayOptions::line, 78, 52, 67},
    {&LanguageTable::Pole, &RailwayOptions::pole, 149, 52, 67},
    {&LanguageTable::Cant, &RailwayOptions::enableCant, 8, 68, 100},
    {&LanguageTable::AltOffset, &RailwayOptions::liftRailSurface, 108, 68, 100},
    {&LanguageTable::Enabled, &RailwayOptions::multiTrack, 8, 100, 64},
};

// Whatever does not begin with a number counts as 0.
float NumberIn(const std::string& text) {
  // The text "3.5m" gives 3.5 and "abc" gives 0. The test is needed because strtof also accepts
  // the word "nan".
  const float number = std::strtof(text.c_str(), nullptr);
  return std::isnan(number) ? 0 : number;
}

}  // namespace

RailwayOptionWindow::RailwayOptionWindow()
    : places_{Point{ScreenWidth - 272, ScreenHeight - 144}, Point{16, ScreenHeight - 288}} {
  TabRingHead = nullptr;
  Create(places_[0].x, places_[0].y, 224, 128, LanguageTexts.RailwayOption, nullptr, !PluginViewerActive);
  closeBox.onClick = ReturnToNeutral;

  settings_.Create(120, 18, 96, 16, LanguageTexts.LoadSaveSettings, this, [this] {
    BuildPluginSetMenu(setMenu_);
    setMenu_.Open();
  });
  settings_.enabled = !PluginViewerActive;  // The viewer knows no other plugins, and no sets.
  partsLabel_.Create(8, 20, 208, 16, LanguageTexts.BuildElement, this);
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    const CheckLayout& check = kChecks[i];
    checks_[i].Create(check.x, check.y, check.width, 16, LanguageTexts.*check.caption, this);
  }
  multiTrackLabel_.Create(8, 84, 208, 16, LanguageTexts.MultiTrackOption, this, HAlign::Left, VAlign::Center);
  countLabel_.Create(80, 100, 32, 16, LanguageTexts.TrNum, this, HAlign::Left, VAlign::Center);
  count_.Create(112, 100, 32, 16, "", this, 3);
  intervalLabel_.Create(152, 100, 32, 16, LanguageTexts.Itv, this, HAlign::Left, VAlign::Center);
  interval_.Create(184, 100, 32, 16, "", this, 6);

  previewCamera.Init(20, 2, 200, false);
  previewCamera.focus = kTrackPreviewFocus;
  // Needs all the controls above. It also publishes, so CurrentRailwayOptions agrees with the
  // window from the start.
  Show({});
}

void RailwayOptionWindow::SwitchContext(RailwayOptionContext context, CControl& root) {
  root.AddChild(this);
  frameColor = kWhite;
  // The old context's place is stored before context_ changes. A window dragged to (50, 60) while
  // browsing leaves that in places_[0], moves to places_[1] for building, and is back at (50, 60)
  // on return.
  places_[static_cast<int>(context_)] = {x, y};
  context_ = context;
  x = places_[static_cast<int>(context)].x;
  y = places_[static_cast<int>(context)].y;
}

void RailwayOptionWindow::Show(const RailwayOptions& options) {
  for (std::size_t i = 0; i < checks_.size(); ++i) checks_[i].checked = options.*kChecks[i].value;
  count_.SetText(Format("%d", options.typed.trackNum));
  interval_.SetText(Format("%.2f", options.typed.trackInterval));
  // Reads the texts back, so an interval of 3.456 is shown as "3.46" and is 3.46 from then on.
  Publish();
}

bool RailwayOptionWindow::ProcessInput() {
  const bool taken = CWindow::ProcessInput();
  // Done whether or not the window took the input, and after the controls have handled it, so a
  // change counts in the same round.
  Publish();
  return taken;
}

void RailwayOptionWindow::Publish() const {
  for (std::size_t i = 0; i < checks_.size(); ++i)
    CurrentRailwayOptions.*kChecks[i].value = checks_[i].checked;
  // An empty box counts as 0. No range is forced here, or the number would change under the user's
  // hands while it is being typed.
  CurrentRailwayOptions.typed = {LeadingInteger(count_.GetText()).value_or(0), NumberIn(interval_.GetText())};
}

void CreateRailwayOptionWindow() { RailwayOption = std::make_unique<RailwayOptionWindow>(); }

// CreateRailwayOptionWindow must have run before, as the pointer is not tested.
void SetRailwayOption(const RailwayOptions& options) { RailwayOption->Show(options); }

TrackBundle ValidateRailwayOption() {
  RailwayOptions options = CurrentRailwayOptions;
  options.typed = options.Validated();
  SetRailwayOption(options);
  // With several tracks disabled the result is one track, whatever number the count box shows;
  // that number stays there for when the option is checked again.
  return {options.multiTrack ? options.typed.trackNum : 1, options.typed.trackInterval};
}

// Numbers are taken as the file has them, without a range check.
void ReadLayingOptions(DataReader& in, RailwayOptions& options) {
  in.Read("EnableCant", options.enableCant);
  in.Read("LiftRailSurface", options.liftRailSurface);
  in.Read("MultiTrack", options.multiTrack);
  in.Read("TrackNum", options.typed.trackNum);
  in.Read("TrackInterval", options.typed.trackInterval);
}

void WriteLayingOptions(DataWriter& out, const RailwayOptions& options) {
  // The corrected numbers go into a copy. Saving while a box is empty thus writes a number in
  // range and leaves the window alone.
  const TrackBundle tracks = options.Validated();
  out.Write("EnableCant", options.enableCant);
  out.Write("LiftRailSurface", options.liftRailSurface);
  out.Write("MultiTrack", options.multiTrack);
  out.Write("TrackNum", tracks.trackNum);
  out.Write("TrackInterval", tracks.trackInterval);
}

void ReadRailwayMode(DataReader& in) {
  RailwayOptions options;
  in.Begin("RailwayMode");
  for (const TrackPartOption& part : kTrackParts) in.Read(part.Key("Check"), options.*part.check);
  ReadLayingOptions(in, options);
  in.End();
  // Reached after the whole block has been read, so a syntax error thrown on the way leaves the
  // window unchanged.
  SetRailwayOption(options);
}

void WriteRailwayMode(DataWriter& out) {
  out.Begin("RailwayMode");
  // Here the six checks stand together and no plugin names are written, unlike in a plugin set,
  // where each check follows its plugin's name.
  for (const TrackPartOption& part : kTrackParts)
    out.Write(part.Key("Check"), CurrentRailwayOptions.*part.check);
  WriteLayingOptions(out, CurrentRailwayOptions);
  out.End();
}

}  // namespace maravel
