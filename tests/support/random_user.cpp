/*
 * Drives the whole program with weighted random actions. The choices come from one seeded
 * generator, so adding, dropping or reordering a draw changes the rest of a run for the same seed.
 * Run builds a small railway, then takes one action at a time and checks the track's links after
 * each, and finally loads back what was saved. Actions pick a place, control or key and pass it to
 * the inherited mouse and key helpers, which run frames. A frame can end the program, open a box
 * or change the mode, so code after such a call looks at the globals again.
 */
#include "support/random_user.h"

#include <stdexcept>

#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/draw/view.h"
#include "layout/layout.h"
#include "layout/layout_file.h"
#include "layout/scene/scene.h"
#include "layout/train/train_group.h"
#include "plugin/world.h"
#include "shell/build_mode.h"
#include "shell/mode_bar.h"
#include "shell/open_layout.h"
#include "support/scripted_input.h"
#include "ui/list_view.h"
#include "ui/modal_queue.h"
#include "ui/mode_button.h"
#include "ui/pointer.h"
#include "ui/popup_menu.h"
#include "ui/window.h"

namespace maravel {
namespace {

constexpr std::array kModifiers{Key::LeftShift, Key::LeftCtrl, Key::LeftAlt};
// An entry listed twice is drawn twice as often: Enter, Delete and Down each have 2 chances in 18.
constexpr std::array kKeys{Key::Escape, Key::Enter, Key::Enter, Key::Delete, Key::Delete,   Key::Backspace,
                           Key::Space,  Key::Tab,   Key::Left,  Key::Right,  Key::Up,       Key::Down,
                           Key::Down,   Key::Home,  Key::End,   Key::PageUp, Key::PageDown, Key::Y};
constexpr std::array kCtrlKeys{Key::Z, Key::Z, Key::Y,      Key::Up,     Key::Down,   Key::S,
                               Key::D, Key::M, Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3};
// Besides plain numbers there are a negative one, a fraction, one too big for 32 bits, and strings
// that no number field expects, with a quote and slashes among them.
constexpr std::array kTexts{"0",   "1",   "2",           "3",    "25",   "-7",
                            "0.5", "nan", "99999999999", "east", "a\"b", "../x"};
// They get half of all visits.
constexpr std::array kEditingModes{ModeId::BuildRail,    ModeId::EditRail,      ModeId::EditRail,
                                   ModeId::SetTrain,     ModeId::TravelSetting, ModeId::TrainView,
                                   ModeId::BuildStation, ModeId::EditStation,   ModeId::EditScene};

// False without a box, so Run can pass CurrentModalBox() as it is.
bool IsSessionBox(const CWindow* box) {
  return box && (box->caption == LanguageTexts.CreateSession || box->caption == LanguageTexts.JoinSession);
}

// Repeating a place raises its odds: a connector with two links goes in once, but an open end or a
// point three times, as does a station. The camera's focus comes first, so the list is not empty
// even in a bare scene, and OneOf has something to pick.
std::vector<Vector3> Landmarks() {
  std::vector<Vector3> places{GetCamera()->focus};
  for (const CRailConnector& connector : CurrentScene->Track().Connectors())
    places.insert(places.end(), connector.LinkCount() == 2 ? 1 : 3, connector.Pos());
  for (const CRailWay& way : CurrentScene->Track().RailWays()) {
    places.push_back(way.Frames()[way.Frames().size() / 2].pos);
    if (!way.PoleLinks().empty()) places.push_back(way.PoleLinks().front().pole->GetArmPos(0));
  }
  for (const auto& station : CurrentScene->Stations()) places.insert(places.end(), 3, station->pos);
  for (const auto& structure : CurrentScene->Structs()) places.push_back(structure->pos);
  for (const auto& group : CurrentLayout->TrainGroups()) {
    for (const auto& car : group->Cars()) places.push_back(car->pos);
  }
  return places;
}

}  // namespace

void RandomUser::Run(int actions) {
  Start();
  BuildRailway();
  for (int i = 0; i < actions; ++i) {
    Act();
    // An action may have quit the program, and the next one needs it running.
    if (!IsRunning()) Start();
    if (IsSessionBox(CurrentModalBox())) CloseModalWindow(CurrentModalBox());
    if (const std::string_view fault = FindLinkFault(); !fault.empty())
      throw std::runtime_error(std::string(fault));
  }
  CheckLayouts();
}

// The six places start and end on the line x = -2, at z 51 and z -51, and the train is set between
// them at z 20, on the track that came with the station. So the station has to be placed first.
// The second line begins on the long side at x = -120, which makes the point.
void RandomUser::BuildRailway() {
  Place(ModeId::BuildStation, {0, 0, 0});
  Lay({{-2, 0, 51}, {-2, 0, 120}, {-120, 0, 120}, {-120, 0, -120}, {-2, 0, -120}, {-2, 0, -51}});
  Lay({{-120, 0, 1}, {-150, 0, 90}});
  FormTrain(2);
  SetTrain({-2, 0, 20});
  ZoomTo(300);
}

void RandomUser::CheckLayouts() {
  // The text is complete before the current layout is replaced by it.
  ReplaceLayout(LayoutToText(*CurrentLayout), {});
  for (const auto& file : std::filesystem::recursive_directory_iterator(directory.Root())) {
    if (file.path().extension() == ".mv2") ReplaceLayout(ReadFile(file.path()).value(), {});
  }
}

void RandomUser::Act() {
  using Action = void (RandomUser::*)();
  // The weights add up to 100, the range of the draw in Act. When you change one, adjust another,
  // or some draws will do nothing or some actions will come up less often than their weight says.
  static constexpr std::pair<Action, int> kWeights[] = {
      {&RandomUser::ChangeMode, 6},    {&RandomUser::ClickControl, 22}, {&RandomUser::ClickInScene, 26},
      {&RandomUser::DragAnywhere, 8},  {&RandomUser::MoveMouse, 4},     {&RandomUser::PressKey, 18},
      {&RandomUser::PressShortcut, 5}, {&RandomUser::TypeText, 4},      {&RandomUser::TurnWheel, 2},
      {&RandomUser::LayTrack, 5}};
  // Three times in four an open menu gets the click. Otherwise the action is one that ignores the
  // menu, or goes on to the box below it.
  if (OpenPopupMenu && Below(4) > 0) return ChooseFromMenu();
  if (CurrentModalBox() && Below(2) > 0) return Below(3) > 0 ? ClickControl() : TypeText();

  int lot = Below(100);
  for (const auto& [action, weight] : kWeights) {
    // Each weight is taken off until the lot drops below zero. A lot of 30 becomes 24, then 2,
    // then -24, which is ClickInScene.
    if ((lot -= weight) < 0) return (this->*action)();
  }
}

// Below divides by its argument, so an area without width or height counts as one pixel wide or
// high. Its right and bottom edges are left out.
Point RandomUser::AnywhereIn(Rect area) {
  return {area.x + Below(std::max(area.width, 1)), area.y + Below(std::max(area.height, 1))};
}

Point RandomUser::AnywhereOnScreen() { return AnywhereIn({0, 0, ScreenWidth, ScreenHeight}); }

Vector3 RandomUser::AnyLandmark() {
  const std::vector<Vector3> places = Landmarks();
  return OneOf(places);
}

MouseButton RandomUser::AnyButton() { return Below(4) > 0 ? MouseButton::Left : MouseButton::Right; }

void RandomUser::ChangeMode() {
  const ModeId id = Below(2) > 0 ? OneOf(kEditingModes) : ModeId{Below(kModeCount)};
  Tap(Key::Escape);  // Out of any box or edit, which would take the keys.
  // Escape may have quit the program or left a box open, which would get the hotkeys instead of
  // the mode bar.
  if (id == ModeId::Neutral || !IsRunning() || CurrentModalBox()) return;
  // The group's hotkey goes first, unless its button is selected already. That tap runs frames
  // too, hence the second look at IsRunning.
  if (!GroupButtonOf(id).selected) Tap(GroupButtonOf(id).Hotkey());
  if (IsRunning()) Tap(ButtonOf(id).Hotkey());
}

void RandomUser::ClickControl() {
  std::vector<CControl*> controls = Controls();
  CControl* const control = OneOf(controls);
  Rect area = control->ScreenRect();
  // A long list with few rows would get most clicks in its blank part. With 3 rows, at most the
  // top 52 pixels are used.
  if (const auto* const list = dynamic_cast<CListView*>(control))
    area.height = std::min(area.height, 16 + 12 * list->RowCount());
  const Point at = AnywhereIn(area);
  // Gives the control a frame with the pointer over it before the button goes down.
  MoveTo(at);
  ClickAt(at, AnyButton());
}

void RandomUser::ClickInScene() {
  const auto [x, y, behind] = WorldToScreen(AnyLandmark());
  const Point seen{RoundToInt(x), RoundToInt(y)};
  // A landmark behind the camera still has screen coordinates, but they mean nothing, so it is
  // replaced by a random place like one off the screen.
  const bool inView = !behind && Rect{0, 0, ScreenWidth, ScreenHeight}.Contains(seen);
  const Point at = inView ? seen : AnywhereOnScreen();
  // Each modifier is held independently, one time in seven. The events wait in the queue until
  // MoveTo runs a frame, so they are down before the click.
  for (const Key modifier : kModifiers) {
    if (Below(7) == 0) script::KeyDown(modifier);
  }
  MoveTo(at);
  ClickAt(at, AnyButton());
  // Releases all three, held or not, so that none stays down for later actions.
  for (const Key modifier : kModifiers) script::KeyUp(modifier);
}

void RandomUser::DragAnywhere() {
  const Point from = AnywhereOnScreen(), to = AnywhereOnScreen();
  const MouseButton button = AnyButton();
  PressAt(from, button);
  MoveTo(to);
  // One drag in four is disturbed by a key while the button is still down.
  if (Below(4) == 0) Below(2) > 0 ? PressKey() : PressShortcut();
  ReleaseAt(to, button);
}

void RandomUser::MoveMouse() {
  MoveTo(AnywhereOnScreen());
  Frame(Below(20));
}

void RandomUser::PressKey() {
  const Key key = OneOf(kKeys);
  // Below(4) / 3 is 1 for a draw of 3 and otherwise 0, so a key is held for 11 frames one time in
  // four, else for 1.
  Below(5) > 0 ? Hold(key, 1 + Below(4) / 3 * 10) : Tap(OneOf(kModifiers), key);
}

void RandomUser::PressShortcut() { Below(20) > 0 ? Tap(Key::LeftCtrl, OneOf(kCtrlKeys)) : Tap(Key::F11); }

void RandomUser::TypeText() {
  if (KeyboardFocus) Type(OneOf(kTexts));
}

void RandomUser::TurnWheel() {
  // From -5 to 5 notches; 0 is possible.
  script::TurnWheel(Below(11) - 5);
  Frame(2);
}

// From one thing to another, as far as the current mode lets the mouse build.
void RandomUser::LayTrack() {
  const auto* const mode = dynamic_cast<CBuildMode*>(CurrentMode);
  if (!mode || !mode->IsDragging() || CurrentModalBox()) return;
  // From -100 to 99. An eighth of that goes into the height, so about 12 up or down at most.
  const auto scatter = [this] { return static_cast<float>(Below(200) - 100); };
  // A click can end the mode. From then on the pointer is compared but no longer followed.
  for (int clicks = 1 + Below(4); clicks > 0 && mode == CurrentMode; --clicks) {
    const Vector3 aside = Below(2) > 0 ? Vector3{} : Vector3{scatter(), scatter() / 8, scatter()};
    ClickAtPoint(AnyLandmark() + aside);
  }
}

void RandomUser::ChooseFromMenu() {
  const Point at = AnywhereIn(OpenPopupMenu->Area());
  MoveTo(at);
  ClickAt(at);
}

}  // namespace maravel
