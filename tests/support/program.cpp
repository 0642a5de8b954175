/*
 * Runs the program inside the test and works it as a user would. Start builds the app and then the
 * application on top of it; each frame goes through RunFrame to the current mode, and the frame
 * that leaves no mode shuts both down. To click something, Controls gathers what is shown, Find or
 * All picks from it, and the click goes to its place on the screen. Whatever is looked for in vain
 * ends in Missing, which throws, so a test stops at the first step that a user could not have
 * made.
 */
#include "support/program.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "foundation/core/random.h"
#include "foundation/core/settings.h"
#include "foundation/device/frame_timer.h"
#include "foundation/device/main_window.h"
#include "foundation/draw/view.h"
#include "platform/system/code_page.h"
#include "shell/mode_bar.h"
#include "ui/list_view.h"
#include "ui/modal_boxes.h"
#include "ui/modal_queue.h"
#include "ui/mode_button.h"
#include "ui/popup_menu.h"

namespace maravel {
namespace {

// Being noreturn, it can end a function that has a value to return, as in RowPosition. Captions
// are turned into UTF-8 for the message.
[[noreturn]] void Missing(std::string_view what, std::string_view caption = {}) {
  throw std::runtime_error("There is no " + std::string(what) + ' ' + ToUtf8(caption));
}

void Collect(CControl& control, std::vector<CControl*>& controls) {
  // A hidden control takes its whole subtree with it, even children that are marked as shown.
  if (!control.shown) return;
  controls.push_back(&control);
  for (CControl* const child : control.Children()) Collect(*child, controls);
}

}  // namespace

ProgramRig::ProgramRig(Sample sample) {
  directory.CopyStock();
  if (sample == Sample::Absent) RemoveFile(directory / "Layout/Sample.mv2");
  UseOffscreenVideo();
  // OpenAL Soft then plays into its null output, so no sound hardware is needed.
  setenv("ALSOFT_DRIVERS", "null", 1);
  setenv("XDG_RUNTIME_DIR", directory.Root().c_str(), 1);  // For an instance lock of its own.
  PaceFrames = false;
  RandomFollowsClock = false;
  SkinSoundObserver = [this](SkinSound sound) {
    if (sound != SkinSound::MouseDown && sound != SkinSound::MouseUp) sounds_.push_back(sound);
  };
}

ProgramRig::~ProgramRig() {
  Kill();
  // The observer holds this, so it must not outlive the rig. It goes after Kill, as ending the
  // program may still make sounds.
  SkinSoundObserver = nullptr;
}

void ProgramRig::Start(std::vector<std::string> arguments) {
  Kill();
  // Keeps one run's settings out of the next; what should last has to come from the files in the
  // directory.
  CurrentSettings = {};
  arguments.push_back("-win");
  PreInit(directory.Root(), std::move(arguments));
  // After PreInit, so that this overrides the configured size, and before Init, which needs the
  // size for its window.
  if (screenSize) {
    ScreenWidth = CurrentSettings.screenWidth = screenSize->x;
    ScreenHeight = CurrentSettings.screenHeight = screenSize->y;
  }
  if (!app_.emplace().Init()) Missing("offscreen device");
  PumpMessages();  // The new window's own events must not mingle with a script's.
  application_.emplace().Start();
  Frame();
}

void ProgramRig::Quit() {
  script::CloseWindow();
  Frame();
}

void ProgramRig::Kill() {
  // The reverse of the order in Start. Finish is not called here, which is what sets a kill apart
  // from a proper end.
  application_.reset();
  app_.reset();
}

void ProgramRig::Restart() {
  Quit();
  // Start kills a program that the closing frame did not end.
  Start();
}

// The frames that a click or a tap still has to run after the program has ended do nothing.
void ProgramRig::RunFrame() {
  if (!IsRunning()) return;
  if (CurrentMode) CurrentMode->RunFrame();
  // Tested again because the frame itself may have ended the last mode. Only then is the program
  // finished in the proper way.
  if (CurrentMode) return;
  application_->Finish();
  Kill();
}

void ProgramRig::Enter(ModeId id) {
  if (IsCurrentMode(id)) return;
  if (id == ModeId::Neutral) {
    Tap(Key::Escape);
  } else {
    // The mode's own key is tapped once its group is selected; the group's key is left alone if it
    // is selected already.
    if (!GroupButtonOf(id).selected) Tap(GroupButtonOf(id).Hotkey());
    Tap(ButtonOf(id).Hotkey());
    // The mode before, in another group, may have had the same key, and taken it as its cue to leave.
    if (!IsCurrentMode(id)) Tap(ButtonOf(id).Hotkey());
  }
  if (!IsCurrentMode(id)) Missing("way into", LanguageTexts.*TextsOf(id).name);
}

void ProgramRig::ClickModeButton(ModeId id) {
  if (!GroupButtonOf(id).selected) ClickWhenAtRest(GroupButtonOf(id));
  ClickWhenAtRest(ButtonOf(id));
  Frame();
}

void ProgramRig::ClickWhenAtRest(const CControl& control) {
  // Runs frames until the centre is the same before and after one. A button seen at x 100, then
  // 104, then 104 is clicked after two frames. The impossible first value makes sure of at least
  // one.
  for (Point before{-1, -1}; CenterOf(control) != before; Frame()) before = CenterOf(control);
  Click(control);
}

std::vector<CControl*> ProgramRig::Controls() const {
  std::vector<CControl*> controls;
  // While a box is open the mode's controls are left out, so a test cannot click what lies beneath
  // it.
  if (CurrentMode) Collect(CurrentModalBox() ? *CurrentModalBox() : CurrentMode->Root(), controls);
  return controls;
}

CControl* ProgramRig::Find(std::string_view caption, int skip) const {
  std::vector<CControl*> matches = Controls();
  std::erase_if(matches, [&](const CControl* control) { return control->caption != caption; });
  // Stable, so each half keeps its order. With a label and then a button both called "Add", skip 0
  // gives the button and skip 1 the label.
  std::ranges::stable_partition(matches,
                                [](CControl* match) { return dynamic_cast<CButtonBase*>(match) != nullptr; });
  return skip < std::ssize(matches) ? matches[skip] : nullptr;
}

void ProgramRig::Click(std::string_view caption, int skip) {
  const CControl* const control = Find(caption, skip);
  if (!control) Missing("control", caption);
  Click(*control);
}

Point ProgramRig::RowPosition(std::string_view text) {
  for (CListView* const list : All<CListView>()) {
    for (int index = 0; index < list->RowCount(); ++index) {
      if (list->GetItem(index)->Text() == text) return RowPosition(*list, index);
    }
  }
  Missing("row", text);
}

Point ProgramRig::RowPosition(CListView& list, int index) {
  constexpr Point kIntoRow{24, 4};
  // Must come before the search, since a row that is scrolled out has no place on the screen.
  list.EnsureVisible(index);
  const Rect area = list.ScreenRect();
  // Asks the list itself which row lies at each height, so no row height is assumed. In a list at
  // x 10, a row that starts at y 50 gives {34, 54}.
  for (int y = area.y; y < area.Bottom(); ++y) {
    if (list.RowIndexAt({area.x + kIntoRow.x, y}) == index) return Point{area.x, y} + kIntoRow;
  }
  Missing("room for row", std::to_string(index));
}

void ProgramRig::ClickRow(std::string_view text, MouseButton button) { ClickAt(RowPosition(text), button); }

void ProgramRig::ChooseMenuItem(std::initializer_list<std::string_view> captions) {
  CPopupMenu* menu = OpenPopupMenu;
  if (!menu) Missing("open menu");
  Point target;
  // Expects at least one caption, since the last one found supplies the place to click.
  for (const std::string_view caption : captions) {
    int index = 0;
    while (index < menu->ItemCount() && menu->GetItem(index)->caption != caption) ++index;
    if (index == menu->ItemCount()) Missing("menu item", caption);
    const Rect area = menu->ItemArea(index);
    target = {area.x + area.width / 2, area.y + area.height / 2};
    MoveTo(target);
    // The frame lets the pointer's rest on the item take effect before its sub-menu is searched.
    // The item is itself the menu of the next round.
    Frame();
    menu = menu->GetItem(index);
  }
  ClickAt(target);
}

Point ProgramRig::ScreenPosition(Vector3 worldPoint) {
  const auto [x, y, behind] = WorldToScreen(worldPoint);
  const Point pixel{RoundToInt(x), RoundToInt(y)};
  // A point behind the camera is refused even if its projection falls within the screen.
  if (behind || !Rect{0, 0, ScreenWidth, ScreenHeight}.Contains(pixel)) Missing("such point in view");
  return pixel;
}

void ProgramRig::ClickWorld(Vector3 worldPoint, MouseButton button) {
  MoveTo(ScreenPosition(worldPoint));  // A press in the frame of a long move would begin a drag.
  ClickAt(ScreenPosition(worldPoint), button);
}

std::string ProgramRig::BoxText() const {
  if (const auto* const box = dynamic_cast<CMessageBox*>(CurrentModalBox())) return box->Text();
  if (const auto* const box = dynamic_cast<CYesNoBox*>(CurrentModalBox())) return box->Text();
  return {};
}

std::vector<CPushButton*> ProgramRig::BoxButtons() const {
  if (!CurrentModalBox()) Missing("open box");
  std::vector<CPushButton*> buttons = All<CPushButton>();
  // Confirm takes the leftmost button and Decline the rightmost; in a box with a single button
  // both click that one.
  std::ranges::sort(buttons, {}, &CControl::x);
  return buttons;
}

void ProgramRig::Confirm() { Click(*BoxButtons().front()); }

void ProgramRig::Decline() { Click(*BoxButtons().back()); }

void ProgramRig::Answer(std::string_view ascii) {
  if (!dynamic_cast<CInputBox*>(CurrentModalBox())) Missing("input box");
  Frame();
  Type(ascii);
  Confirm();
}

// Leaves the store empty, so the next call returns just what was heard after this one.
std::vector<SkinSound> ProgramRig::TakeSounds() { return std::exchange(sounds_, {}); }

Image ProgramRig::Picture(std::string_view name) {
  const std::string kept(name);  // A name from Format would not outlive the frame's own texts.
  Frame();
  Image picture = ReadFrame();
  if (!kept.empty()) SaveImage(kept, picture);
  return picture;
}

}  // namespace maravel
