// Every widget on one screen in the stock skin: to be looked at, and to be handled at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "foundation/core/random.h"
#include "platform/system/code_page.h"
#include "support/interface.h"
#include "support/plugin_browser.h"
#include "ui/modal_boxes.h"
#include "ui/mode_button.h"
#include "ui/pointer.h"
#include "ui/text_view.h"

namespace maravel {
namespace {

constexpr Point kScreen{800, 600};

// Nested, closed and empty directories, and plugins beside directories. The eight names must match
// the ids that BuildBrowser hands to the browser, as the random test looks for each of them in the
// written tree.
constexpr const char* kRails = R"(RailPluginTree{ Expand = yes;
  Directory "Main lines"{ Expand = yes;
    Directory "Heritage"{ Expand = no; File = Rail, "Bullhead"; }
    Directory "High speed"{ Expand = yes; File = Rail, "Slab track"; File = Rail, "Welded"; }
    File = Rail, "Jointed"; File = Rail, "Standard gauge"; }
  Directory "Tramways"{ Expand = yes; File = Rail, "Grooved"; }
  Directory "Unused"{ Expand = yes; }
  File = Rail, "Monorail"; File = Rail, "Narrow gauge"; })";

// The widgets refer to each other through callbacks that capture the fixture, and two hooks serve
// the mode buttons, which are handled apart from the root's children. The tests find their targets
// by asking the widgets for their positions or by the layout laid down here.
class Gallery : public testing::Test, public InterfaceRig {
 protected:
  Gallery() : InterfaceRig(kScreen) {
    BuildForm();
    BuildConsists();
    BuildInformation();
    BuildBrowser();
    BuildMenu();
    BuildModeButtons();
    root.AddChild(&wallpaper);
    takeInput = [this] {
      // Hotkeys are off and the mouse is on. The search stops at the first button that takes the
      // input, so the later ones are not asked in that frame.
      return std::any_of(modes.begin(), modes.end(),
                         [](CModeButton& mode) { return mode.ProcessInput(false, true); });
    };
    drawOverlays = [this] {
      for (CModeButton& mode : modes) mode.Draw(std::nullopt);
      DrawModeButtonTip(WindowAreas(root));
    };
    // A finished drag in the list only leaves a move to be taken; the row changes its place here,
    // after the input of the frame.
    afterInput = [this] { ApplyMove(); };
  }

  void BuildForm() {
    form.Create(232, 12, 264, 252, "Controls", &root, true);
    for (int i = 0; i < 3; ++i) {
      // Columns start at 12, 94 and 176. The last ends at 176 + 76 = 252, within the form's width
      // of 264. The third widget of each kind is the disabled one.
      const int left = 12 + 82 * i;
      buttons[i].Create(left, 28, 76, 16, std::array{"Ask", "Rename", "Disabled"}[i], &form);
      checks[i].Create(left, 52, 78, 16, std::array{"Off", "On", "Disabled"}[i], &form);
      // All three labels share one rectangle and differ in alignment alone, which is cast from the
      // index.
      labels[i].Create(12, 228, 240, 16, std::array{"Left", "Centre", "Right"}[i], &form, HAlign{i});
    }
    buttons[0].onClick = [] {
      // Yes leads to a second box, so one click can show both kinds in turn.
      AskYesNo("Delete this consist?", "Night mail", false, [] { ShowError("It is in use."); });
    };
    buttons[1].onClick = [this] {
      AskText("New name", "Rename", "Night mail", 32, [this](auto& text) { edits[0].SetText(text); });
    };
    group.Create(8, 76, 248, 84, "Time scale", &form);
    for (int i = 0; i < 3; ++i) {
      radios[i].Create(12, 20 + 19 * i, 200, 16, std::array{"Real time", "One day an hour", "Disabled"}[i],
                       &group, i > 0 ? &radios[i - 1] : nullptr);
    }
    edits[0].Create(12, 172, 240, 16, "Harbour branch line", &form, 38);
    // In code page 932 the six Japanese characters take two bytes each and the Latin ones a single
    // byte, so this is 8 + 12 = 20 bytes for 14 characters.
    edits[1].Create(12, 198, 240, 16, "Express 特急あさかぜ"_cp932, &form, 38);
    checks[1].checked = true;
    buttons[2].enabled = checks[2].enabled = radios[2].enabled = false;
  }

  void BuildConsists() {
    consistWindow.Create(508, 12, 248, 252, "Consists", &root, true);
    // The callback keeps the list's margins when the window is resized: 248 by 252 gives 232 by
    // 220, the size that the list is created with below.
    consistWindow.SetSizeLimits(64, 64, kScreen.x, kScreen.y,
                                [this](int w, int h) { consists.SetSize(w - 16, h - 32); });
    consists.Create(
        8, 24, 232, 220, &consistWindow, {"Name", "Cars", "State"},
        {.dragKind = DragKind::Consist, .multiSelect = true, .reorderable = true, .renamable = true},
        [this](CListViewItem*) { return &menu; });
    consists.SetColumnWidth(0, 116);
    consists.SetColumnWidth(1, 40);
    const std::string names[] = {"Night mail", "普通 海岸線"_cp932, "Coal empties",
                                 "Boat train to the far pier"};
    // At 12 pixels each, 28 rows need 336, more than the list's height of 220, so there is
    // something to scroll. Cars run from 2 to 12: row 3 has 2 + 15 % 11 = 6.
    for (int i = 0; i < 28; ++i) {
      consists.AddTextItem({names[i % 4], std::to_string(2 + i * 5 % 11), i % 3 ? "Running" : "Stabled"}, i);
    }
    consists.SelectRange(3, 4, false);
  }

  void BuildInformation() {
    infoWindow.Create(232, 464, 524, 104, "Plugin information", &root, true);
    infoWindow.SetSizeLimits(48, 48, kScreen.x, kScreen.y,
                             [this](int w, int h) { info.SetSize(w - 16, h - 32); });
    info.Create(8, 24, 508, 72, &infoWindow);
    info.SetText(
        "ID: Jointed\nAuthor: Maravel\n\n"
        "継ぎ目のある二十五メートルのレールです。車輪が継ぎ目を越えるたびに音がします。本線にも側線にも使えま"
        "す。\n"
        "Rails of 25 m with fishplates.\nSuits any sleeper.\nNeeds no girder."_cp932);
  }

  void BuildBrowser() {
    browser.Create({0, 0, 228, kScreen.y}, {232, 276, 524, 176}, &root,
                   {"Bullhead", "Slab track", "Welded", "Jointed", "Standard gauge", "Grooved", "Monorail",
                    "Narrow gauge"});
    // The tree must be read before its first child can be selected.
    browser.Read(kRails);
    browser.pluginMenu = &menu;
    browser.tree.Root()->Children().front()->Select();
    browser.list.Select(2);
  }

  // The tests pick entries by index, and the separator counts: "Change name" is 2 and "Speed
  // limit" is 5. Keep the order, or change EveryStateLooksDifferent with it.
  void BuildMenu() {
    menu.AddItem("Add consist", [this] { consists.AddTextItem({"New"}, 0, consists.CurrentIndex()); });
    menu.AddItem("Delete consist", [this] { consists.RemoveItem(consists.CurrentIndex()); });
    menu.AddItem("Change name", consists.RenameCommand());
    menu.AddSeparator();
    menu.AddItem("Save as template", {}, false);
    // AddItem returns the new entry as a menu of its own, and entries added to that make it a
    // submenu. "Custom" opens a third level in the same way.
    CPopupMenu& speed = menu.AddItem("Speed limit");
    speed.AddItem("None");
    speed.AddItem("Custom").AddItem("45 km/h", [] { ShowMessage("The limit is set.", "Speed limit"); });
  }

  void BuildModeButtons() {
    for (int i = 0; i < 6; ++i) {
      // The first button starts the ring and the others join it through that one. They can share
      // F1 because the hook passes their hotkeys as off.
      modes[i].Create(kScreen.x - 32, 12 + 32 * i, 32, 32, "Track", "Lay and lift track", nullptr,
                      i > 0 ? &modes[0] : nullptr, Key::F1,
                      {.off = {7, 2}, .on = {6, 4}, .iconSheet = i, .icon = 1});
    }
  }

  void ApplyMove() {
    const auto move = consists.TakeMove();
    if (!move) return;
    const CListViewItem& row = *consists.GetItem(move->from);
    consists.RemoveItem(move->from);
    consists.AddTextItem({row.columns[0], row.columns[1], row.columns[2]}, row.userData, move->Destination());
  }

  // Rows are 12 pixels high below a header, and the point falls inside the name column. The index
  // counts from the top of the view, so it is a row's own index only while the list is not
  // scrolled.
  Point ConsistRow(int index) const { return consists.GetScreenPos() + Point{30, 22 + 12 * index}; }
  Point MenuItem(const CPopupMenu& of, int index) const {
    return {of.ItemArea(index).x + 30, of.ItemArea(index).y + 8};
  }
  Point TreeLabel(const CPluginTreeNode& node) const {
    const Rect label = browser.tree.LabelRect(node);
    return {label.x + 30, label.y + 8};
  }

  void DoSomethingAtRandom();
  Point RandomTarget();
  void TidyUp();

  struct Wallpaper : CControl {
    void Draw() override {
      const auto& paper = CurrentStyle().background;
      // Texture coordinates above 1 repeat the picture: one that is 256 pixels wide would be laid
      // 800 / 256 = 3.125 times across the screen.
      const UvRect tiles{0, 0, 1.0f * kScreen.x / paper.imageSize.x, 1.0f * kScreen.y / paper.imageSize.y};
      PaintPicture(paper.wallpaper.texture.get(), tiles, {0, 0, kScreen.x, kScreen.y});
    }
  } wallpaper;

  CWindow form, consistWindow, infoWindow;
  std::array<CPushButton, 3> buttons;
  std::array<CCheckBox, 3> checks;
  std::array<CRadioButton, 3> radios;
  std::array<CLabel, 3> labels;
  std::array<CEditCtrl, 2> edits;
  std::array<CModeButton, 6> modes;
  CGroupBox group;
  CListView consists;
  CTextView info;
  PluginBrowser browser;
  CPopupMenu menu;
};

TEST_F(Gallery, EveryStateLooksDifferent) {
  std::vector<Image> pictures;
  // Compares the whole picture with each one before it, so a state that draws nothing of its own
  // fails under its name. The picture is saved first, to be looked at even then.
  const auto show = [&](const std::string& state) {
    Image picture = Picture();
    SaveImage("gallery_" + state, picture);
    EXPECT_EQ(std::count(pictures.begin(), pictures.end(), picture), 0) << state;
    pictures.push_back(std::move(picture));
  };

  show("rest");
  // Opens the menu on a row, then its submenu by hovering over entry 5, then the third level by
  // hovering over "Custom".
  ClickAt(ConsistRow(6), MouseButton::Right);
  MoveTo(MenuItem(menu, 5));
  MoveTo(MenuItem(*menu.GetItem(5), 1));
  show("menus");
  ClickAt(MenuItem(menu, 2));
  show("row_rename");
  // The name is left as it was, and the keyboard is free again for the next steps.
  Tap(Key::Escape);

  PressAt(ConsistRow(2));
  MoveTo(ConsistRow(9) + Point{20, 0});
  show("row_drag");
  ReleaseAt(ConsistRow(9));
  // 224 is 8 pixels short of the list's right edge at 232, which is on the scroll bar and not on a
  // row.
  PressAt(consists.GetScreenPos() + Point{224, 190});
  show("paging");
  ReleaseAt(Pointer.position);

  const auto& top = browser.tree.Root()->Children();
  PressAt(TreeLabel(*top.back()));
  MoveTo(TreeLabel(*top[1]) + Point{30, 6});
  show("tree_drag");
  ReleaseAt(Pointer.position);
  top[1]->Rename();
  show("tree_rename");

  Click(edits[1]);
  show("edit_selection");
  // Ends the selection, so that the composed text is added after the old text and does not replace
  // it.
  Tap(Key::End);
  script::Compose("にごう"_cp932);
  Frame();
  show("edit_composition");
  script::Commit("２号"_cp932);
  Frame();

  // The list type is spelled out because pointers to three different classes give no common type
  // to deduce. The push button comes last, as its release opens the question that the next picture
  // shows.
  for (CControl* control : std::initializer_list<CControl*>{&checks[0], &radios[1], &buttons[0]}) {
    PressAt(CenterOf(*control));
    show("pressed_" + std::to_string(pictures.size()));
    ReleaseAt(CenterOf(*control));
  }
  show("question");
  // Yes brings up the error box, and Enter closes it. While a box is open, the click on the next
  // button would not reach the form.
  Tap(Key::Y);
  show("message");
  Tap(Key::Enter);
  Click(buttons[1]);
  show("input");
}

// From 0 to limit - 1. A limit of 0 or less counts as 1, which keeps an empty area or list from
// causing a division by zero.
int Below(int limit) { return Random() % std::max(limit, 1); }

// Taking the array by reference lets a braced list be passed directly, with its length deduced.
// The elements must all have one type.
template <class T, std::size_t N>
T OneOf(const T (&choices)[N]) {
  return choices[Below(N)];
}

Point PointIn(Rect area) { return {area.x + Below(area.width), area.y + Below(area.height)}; }

// Blind chance would seldom hit anything small, so this leans towards what is there.
Point Gallery::RandomTarget() {
  // A modal box takes all targets while it is open. An open menu gets three in four, and the rest
  // go on to the areas below.
  if (CurrentModalBox()) return PointIn(CurrentModalBox()->ScreenRect());
  if (OpenPopupMenu && Below(4) > 0) return PointIn(OpenPopupMenu->Area());
  const Point list = browser.list.GetScreenPos();
  // Each entry has one chance in eight, and the strip of tree labels stands twice to double its
  // share. The square of 17 about the pointer gives moves of at most 8 pixels either way.
  const Rect areas[] = {{0, 0, kScreen.x, kScreen.y},
                        {Pointer.position.x - 8, Pointer.position.y - 8, 17, 17},
                        {16, 0, 100, 200},
                        {16, 0, 100, 200},
                        {list.x, list.y, 200, 100},
                        consists.ScreenRect(),
                        OneOf({&form, &consistWindow, &infoWindow, &browser.window})->ScreenRect(),
                        form.Children()[Below(static_cast<int>(form.Children().size()))]->ScreenRect()};
  return PointIn(OneOf(areas));
}

void Gallery::DoSomethingAtRandom() {
  const Key key = OneOf({Key::Up, Key::Down, Key::Left, Key::Right, Key::Tab, Key::Enter, Key::Escape,
                         Key::Space, Key::Delete, Key::Backspace, Key::Home, Key::End, Key::Y, Key::N});
  const Key modifier = OneOf({Key::LeftShift, Key::LeftCtrl});
  switch (Below(20)) {
    case 0:
    // Presses or releases, whichever is due, so the button can stay down over several frames while
    // the pointer moves: this is what makes drags.
    case 1: return IsButtonDown(MouseButton::Left) ? script::ButtonUp() : script::ButtonDown();
    case 2:
    case 3: return script::Click();
    case 4: return script::Click(MouseButton::Right);
    case 5: return script::TurnWheel(Below(3) - 1);
    case 6: return script::Tap(key);
    // Releases far outnumber presses, seven to one here and three to one for the modifiers, so
    // that no key stays down for long.
    case 7: return Below(8) == 0 ? script::KeyDown(key) : script::KeyUp(key);
    case 8: return Below(4) == 0 ? script::KeyDown(modifier) : script::KeyUp(modifier);
    case 9: return script::Tap(Key::LeftCtrl, OneOf({Key::F2, Key::F2, Key::A, Key::X, Key::C, Key::V}));
    // Quotes and backslashes may end up in folder names, which are written between quotes and must
    // be read back.
    case 10: return script::Type(OneOf({"a", "Z9", "\"", "\\", "''"}));
    // In code page 932 the second byte of 表 is 0x5C, the same as a backslash, so code that goes
    // byte by byte would take it for one.
    case 11: return Below(3) == 0 ? script::Compose("かな"_cp932) : script::Commit("表"_cp932);
    case 12: return;
    // The script moves the mouse by a distance, so the present position is taken off the target.
    // The numbers 13 to 19 end here, 7 in 20.
    default: return script::MoveMouse(RandomTarget() - Pointer.position);
  }
}

// Left alone, the windows end up in a heap and the folders all get deleted.
void Gallery::TidyUp() {
  // These repeat the positions given in the Build methods. Only positions are restored; sizes stay
  // as the random input left them.
  const std::pair<CWindow*, Point> homes[] = {{&form, {232, 12}},
                                              {&consistWindow, {508, 12}},
                                              {&browser.window, {232, 276}},
                                              {&infoWindow, {232, 464}}};
  for (const auto& [window, home] : homes) {
    window->x = home.x;
    window->y = home.y;
  }
  browser.tree.Root()->NewFolder();
}

TEST_F(Gallery, SurvivesRandomInputWithItsPluginsIntact) {
  const char* const asked = std::getenv("MARAVEL_SOAK_FRAMES");
  // Text that is not a number gives 0 frames, and then only the checks after the loop run.
  const int frames = asked ? std::atoi(asked) : 600;
  for (int frame = 0; frame < frames; ++frame) {
    // In a run of 600 this falls on frames 249 and 499, and is passed over when a box is open
    // then.
    if (frame % 250 == 249 && !CurrentModalBox()) TidyUp();
    DoSomethingAtRandom();
    Frame();
    // Rows are deleted and moved at random, and the current index must follow. With no rows left
    // it has to be negative.
    ASSERT_LT(consists.CurrentIndex(), consists.RowCount());
  }

  // Folders may have been renamed, moved or deleted by now, but no plugin may be lost with them.
  // The quotes make sure that a whole name is found and not a part of a longer one.
  const std::string written = browser.Written();
  for (const NamedPlugin& plugin : browser.plugins)
    EXPECT_NE(written.find('"' + plugin.id + '"'), written.npos);
  SaveImage("gallery_after_random_input", Picture());
  // A fresh tree that reads the text must write it again at the same length, so whatever names the
  // random typing made have to survive the round trip.
  browser.tree.Create(0, 0, 228, kScreen.y, "Again", &root, &browser.list, nullptr);
  browser.Read(written);
  EXPECT_EQ(browser.Written().size(), written.size());
}

}  // namespace
}  // namespace maravel
