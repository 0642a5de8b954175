// What the browsers share, and what the sky, skin and scene browsers add to it.
#include "editor/browser/railway_option.h"
#include "editor/browser_rig.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/train/train_group.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/environment/env_plugin.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/skin_plugin.h"
#include "plugintypes/train/train_plugin.h"
#include "shell/open_layout.h"
#include "support/layout_builder.h"
#include "ui/text_view.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using Browsers = BrowserTest;

// Looks the plugin up by directory name without asking for its body, so a test can point at one
// whose body has a fault before anything has opened it. The result is dereferenced unchecked: the
// name has to be installed.
CPlugin& Installed(PluginKind kind, std::string_view name) {
  return *PluginsOf(kind).Find(name, WithBody::No);
}

TEST_F(Browsers, PluginsStayInTheirFoldersAndChosenAcrossARestart) {
  Start();
  Enter(ModeId::SelectStruct);
  Choose(LabelPosition(*Tree().Root()), LanguageTexts.CreateDir);
  EnterName("Plants");
  ClickAt(LabelPosition(*Tree().Root()));
  Picture("browser_folder");
  EXPECT_EQ(Column(ListIn(LanguageTexts.DirectoryList)).front(), "Plants");
  // A drag also chooses the plugin that it moves. Tree goes last, so it is the current plugin
  // expected after the restart.
  for (const char* name : {"Grove", "Tree"}) {
    Drag(LabelPosition(Installed(PluginKind::Struct, name)),
         LabelPosition(*Tree().Root()->Children().front()));
  }

  // Chapel arrives after the folders were arranged, so the saved arrangement doesn't know it. It
  // has to turn up at the root and not be lost.
  InstallCopy("Struct/Church", "Struct/Chapel");
  Restart();
  EXPECT_EQ(CurrentStructPlugin->DirectoryName(), "Tree");
  Enter(ModeId::SelectStruct);
  for (const char* name : {"Grove", "Tree"}) {
    EXPECT_EQ(Installed(PluginKind::Struct, name).TreeNode()->Parent()->Name(), "Plants");
  }
  EXPECT_EQ(Installed(PluginKind::Struct, "Chapel").TreeNode()->Parent(), Tree().Root());
}

// Escape has two meanings here: during a rename it drops the typed text, and otherwise it leaves
// the browser. The first press must not do both.
TEST_F(Browsers, EscCancelsARenameInTheTreeAndStays) {
  Start();
  Enter(ModeId::SelectStruct);
  Choose(LabelPosition(*Tree().Root()), LanguageTexts.CreateDir);
  EnterName("Plants");
  const CPluginTreeNode& folder = *Tree().Root()->Children().front();
  Choose(LabelPosition(folder), LanguageTexts.ChangeName);
  Type("Weeds");
  Tap(Key::Escape);
  EXPECT_TRUE(IsCurrentMode(ModeId::SelectStruct));
  EXPECT_FALSE(Tree().IsRenaming());
  // Leaving and entering again would bring out a name that was held back and applied late.
  Enter(ModeId::Neutral);
  Enter(ModeId::SelectStruct);
  EXPECT_EQ(Tree().Root()->Children().front()->Name(), "Plants");
  Tap(Key::Escape);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
}

// What the rail browser leaves behind is looked for in the tie browser: the window's closed state
// and its place, and the light of the preview.
TEST_F(Browsers, ShareOneInformationWindowAndTrackBrowsersOneView) {
  constexpr Point kOnPreview{120, 300};
  Start();
  Enter(ModeId::SelectRail);
  auto* const window = static_cast<CWindow*>(Find(LanguageTexts.PluginInfo));
  // The window is gripped 40 right of and 8 below its corner and dropped at (140, 108), which puts
  // the corner at (100, 100), the place checked after it is reopened from the other browser.
  Drag(window->GetScreenPos() + Point{40, 8}, {140, 108});
  Click(window->closeBox);
  Choose(kOnPreview, LanguageTexts.LightOff);

  Enter(ModeId::SelectTie);
  Frame();
  EXPECT_TRUE(NightFlag);
  EXPECT_FALSE(Find(LanguageTexts.PluginInfo));
  Choose(kOnPreview, LanguageTexts.Properties);
  ASSERT_TRUE(Find(LanguageTexts.PluginInfo));
  EXPECT_EQ(Find(LanguageTexts.PluginInfo)->GetScreenPos(), (Point{100, 100}));
  Choose(kOnPreview, LanguageTexts.ResetLight);
  EXPECT_FALSE(NightFlag);

  Tap(Key::LeftCtrl, Key::S);
  EXPECT_TRUE(CurrentSettings.shadow);
  // Only the switch is clicked, so the two tracks come from the number already in the field.
  Click(LanguageTexts.Enabled);
  Picture("browser_two_tracks");
  EXPECT_EQ(CurrentRailwayOptions.Tracks().trackNum, 2);

  // With the root selected there is no plugin to preview, so the same right click that worked
  // above opens no menu.
  ClickAt(LabelPosition(*Tree().Root()));
  ClickAt(kOnPreview, MouseButton::Right);
  EXPECT_FALSE(OpenPopupMenu);
}

// The choice is kept in the plugin and the appearance of a placed model in that model's own state.
// Neither may overwrite the other: the plugin stays at 1 and the model at 0.
TEST_F(Browsers, TheChosenAppearanceOutlastsTheModelsOfTheScene) {
  Start();
  Enter(ModeId::SelectStruct);
  auto& house = *PluginsOf<CStructPlugin>().Find("House");
  CurrentScene->AddStruct(house, {});
  ClickAt(LabelPosition(house));
  const std::string second = house.GetSwitchDef(0)->entries.at(1);
  ClickRow(second);
  Enter(ModeId::Neutral);
  // These frames outside the browser give the placed model its turn, between the choice and the
  // check.
  Frame(2);
  Enter(ModeId::SelectStruct);
  Frame();
  EXPECT_EQ(house.chosenSwitchValues.at(0), 1);
  EXPECT_EQ(CurrentScene->Structs().front()->state.switchValues.at(0), 0);
}

// At start-up such a plugin ends the program; with a layout open the user's work would go with it. From then
// on it is left out as if it were not installed: the earlier choice is lit again in the tree, no list shows
// it, and its place among the user's folders is kept for the next start.
TEST_F(Browsers, ABodyWithAFaultChosenWithALayoutOpenIsNamedAtItsLineAndCostsNothing) {
  for (const char* copy : {"Struct/Wreck", "Struct/Ruin"}) {
    InstallCopy("Struct/Church", copy);
    Replace(Path(copy) / "Struct2.txt", "Joint3D \"_LOCAL\"", "Joint3D \"Nowhere\"");
  }
  // The last number is the scale.
  directory.Write("Struct/Hut/Struct.txt", "Hut Me 0");
  Start();
  CurrentScene->AddStruct(*PluginsOf<CStructPlugin>().Find("House"), {});
  Enter(ModeId::SelectStruct);
  CPlugin& wreck = Installed(PluginKind::Struct, "Wreck");
  ClickAt(LabelPosition(wreck));
  Frame();
  ASSERT_TRUE(IsRunning());
  Picture("body_fault");
  const std::string box = BoxText();
  EXPECT_THAT(box, testing::StartsWith("Struct <Wreck>\nLine 26\n"));
  EXPECT_THAT(box, testing::HasSubstr("\"Nowhere\""));
  Confirm();
  // Vessel was the choice before the click, and the failed choice falls back to it.
  EXPECT_EQ(CurrentStructPlugin->DirectoryName(), "Vessel");
  // The node must still exist, as it holds the plugin's place in the user's folders, but its empty
  // label rectangle shows that it isn't drawn. A failed ASSERT_TRUE in here ends only the lambda,
  // and the test goes on.
  const auto expectLeftOut = [&](const char* name) {
    EXPECT_EQ(Tree().Selected(), CurrentStructPlugin->TreeNode()) << name;
    const CPluginTreeNode* const node = Installed(PluginKind::Struct, name).TreeNode();
    ASSERT_TRUE(node) << name;
    EXPECT_EQ(Tree().LabelRect(*node), Rect{}) << name;
  };
  expectLeftOut("Wreck");
  Picture("body_fault_left_out");
  // Called directly, because Wreck no longer has a label to click.
  wreck.Choose();  // Said once is enough.
  Frame();
  EXPECT_EQ(BoxText(), "");

  // Chosen in the folder's list, it leaves the list, and the folder stays chosen.
  ClickAt(LabelPosition(*Tree().Root()));
  CListView& list = ListIn(LanguageTexts.DirectoryList);
  // Column 1 holds the directory names. They are read anew at each call, so the checks after the
  // fault see the list as it is then.
  const auto ids = [&] { return Column(list, 1); };
  const std::vector<std::string> before = ids();
  const auto ruin = std::ranges::find(before, "Ruin");
  ASSERT_NE(ruin, before.end());
  // The row number is the distance from the start of the copied column, so the copy has to be kept
  // for as long as the iterator into it is used.
  ClickAt(RowPosition(list, static_cast<int>(ruin - before.begin())));
  Tap(Key::Enter);
  ASSERT_THAT(BoxText(), testing::StartsWith("Struct <Ruin>\nLine 26\n"));
  Confirm();
  // Unlike the choice from the tree, this one started with the root selected. Falling back to the
  // current plugin would close the list that the user was working in.
  EXPECT_EQ(Tree().Selected(), Tree().Root());
  EXPECT_TRUE(list.IsVisible());
  EXPECT_THAT(ids(), testing::Not(testing::Contains("Ruin")));
  EXPECT_THAT(ids(), testing::Not(testing::Contains("Wreck")));
  EXPECT_THAT(ids(), testing::Contains("Church"));
  Picture("body_fault_list");

  // A first-edition file of scale 0 has nothing else to be wrong: it too is named, and the choice stays.
  ClickAt(LabelPosition(*CurrentStructPlugin));
  // The click before this one takes the selection off the root. Without it the fault would leave
  // the root selected, and expectLeftOut() wants the current plugin.
  ClickAt(LabelPosition(Installed(PluginKind::Struct, "Hut")));
  Frame();
  EXPECT_THAT(BoxText(), testing::StartsWith("Struct <Hut>\nLine 1\n--------------------\n 0\n"));
  EXPECT_THAT(BoxText(), testing::EndsWith(LanguageTexts.OldNumberUnusable));
  Confirm();
  EXPECT_EQ(CurrentStructPlugin->DirectoryName(), "Vessel");
  expectLeftOut("Hut");
  // Church is the sound original of both broken copies. It can still be chosen after three faults,
  // so leaving a plugin out doesn't touch its neighbours.
  ClickAt(LabelPosition(Installed(PluginKind::Struct, "Church")));
  EXPECT_EQ(CurrentStructPlugin->DirectoryName(), "Church");
  ASSERT_EQ(CurrentScene->Structs().size(), 1);
  EXPECT_EQ(CurrentScene->Structs().front()->plugin->DirectoryName(), "House");

  // Quitting writes the settings. Wreck must still be among them, or its place would be lost at
  // the next start.
  Quit();
  EXPECT_THAT(directory.Read("Config.txt"), testing::HasSubstr("File = Struct, \"Wreck\";"));
}

// A layout that names plugins whose bodies have faults: each is named at its line, and the layout that was
// open stays as it was, whatever kinds they are.
TEST_F(Browsers, ALayoutThatUsesBrokenPluginsNamesThemAndKeepsTheOpenOne) {
  // One broken copy of each kind: an unknown joint, a value left empty and a second value where
  // one is taken.
  InstallCopy("Struct/Church", "Struct/Wreck");
  Replace("Struct/Wreck/Struct2.txt", "Joint3D \"_LOCAL\"", "Joint3D \"Nowhere\"");
  InstallCopy("Train/Dipper01", "Train/Dipper99");
  Replace("Train/Dipper99/Train2.txt", "MaxVelocity = 75;", "MaxVelocity = ;");
  InstallCopy("Tie/Basic_NG_BallastConcrete", "Tie/Bent");
  Replace("Tie/Bent/Tie2.txt", "Height = 0.45;", "Height = 0.45, 2;");
  std::string layout;
  {
    // The layout is built with the sound originals and turned into text. The block ends the
    // builder before Start() brings up the program's own layout, so only the text outlives it.
    LayoutBuilder builder;
    builder.Lay({{0, 0, -100}, {0, 0, 100}});
    CTrainGroup& train = *builder.Layout().TrainGroups().front();
    train.AddCar(*PluginsOf<CTrainPlugin>().Find("Dipper01"), false);
    train.Start(builder.NodeAt({}, kAxisZ), StartDirection::Stand);
    builder.Scene().AddStruct(*PluginsOf<CStructPlugin>().Find("Church"), {});
    layout = LayoutToText(builder.Layout());
  }
  for (const auto& [from, to] : {std::pair{"\"Church\"", "\"Wreck\""},
                                 {"\"Dipper01\"", "\"Dipper99\""},
                                 {"\"Basic_NG_BallastConcrete\"", "\"Bent\""}}) {
    // Replaces the first mention only. The quotes keep a name from matching inside a longer one,
    // and a name that isn't found makes replace() throw, so a changed format can't pass unnoticed.
    layout.replace(layout.find(from), std::string_view(from).size(), to);
  }
  directory.Write("Layout/Broken.mv2", layout);
  Start();
  CurrentScene->AddStruct(*PluginsOf<CStructPlugin>().Find("House"), {});

  EXPECT_FALSE(OpenLayoutFile("Broken.mv2"));
  std::vector<std::string> boxes;
  // The boxes come one after another, and each text is taken before Confirm() closes its box.
  // Three are expected; the limit of 6 ends the loop if a box keeps coming back.
  for (int i = 0; i < 6 && !BoxText().empty(); ++i) {
    ASSERT_TRUE(IsRunning());
    boxes.push_back(BoxText());
    Confirm();
    Frame();
  }
  ASSERT_TRUE(IsRunning());
  // Counting by the opening words leaves the order of the boxes free, but still catches a plugin
  // that is named twice or not at all.
  const auto named = [&](const std::string& start) {
    return std::ranges::count_if(boxes, [&](const std::string& box) { return box.starts_with(start); });
  };
  EXPECT_EQ(named("Struct <Wreck>\nLine 26\n"), 1) << testing::PrintToString(boxes);
  EXPECT_EQ(named("Train <Dipper99>\nLine 19\n"), 1) << testing::PrintToString(boxes);
  EXPECT_EQ(named("Tie <Bent>\nLine 17\n"), 1) << testing::PrintToString(boxes);
  ASSERT_EQ(CurrentScene->Structs().size(), 1u);
  EXPECT_EQ(CurrentScene->Structs().front()->plugin->DirectoryName(), "House");
}

TEST_F(Browsers, AFirstEditionStationWithAFaultIsNamedWithALayoutOpen) {
  // The second line of points has one point where the first has a pair, so the platforms can't be
  // read.
  directory.Write("Station/Siding/Station.txt", "Siding Me 2 2\n(0,0,-40),(0,0,40)\n(4,0,-40)");
  Start();
  CurrentScene->AddStruct(*PluginsOf<CStructPlugin>().Find("House"), {});
  Enter(ModeId::SelectStation);
  ClickAt(LabelPosition(Installed(PluginKind::Station, "Siding")));
  Frame();
  ASSERT_TRUE(IsRunning());
  // The whole text is compared: this fault is reported without a line number.
  EXPECT_EQ(BoxText(), "Station <Siding>\n" + LanguageTexts.PlatformReadError);
  Confirm();
  EXPECT_EQ(CurrentStationPlugin->DirectoryName(), "QP02");
  EXPECT_EQ(CurrentScene->Structs().size(), 1u);
}

// The scene is asked while the browser is still open, so the choice has to reach it at once and
// not on leaving the mode.
TEST_F(Browsers, TheChosenSkyBecomesTheScenes) {
  InstallCopy("Env/Default", "Env/Other");
  Start();
  Enter(ModeId::SelectEnv);
  ClickAt(LabelPosition(Installed(PluginKind::Env, "Other")));
  Choose({120, 300}, LanguageTexts.LightOff);
  Picture("browser_night_sky");
  EXPECT_EQ(CurrentScene->EnvPlugin()->DirectoryName(), "Other");
}

TEST_F(Browsers, AChosenSkinIsUsedAtOnceAndKept) {
  InstallCopy("Skin/Basic_Azure", "Skin/Other");
  Start();
  // The other skin is a plain copy and its style may look the same, so the change is told by the
  // address of the style object and not by its contents.
  const SkinStyle* const before = &CurrentStyle();
  Enter(ModeId::SelectSkin);
  // With no skin selected there is nothing to try out, and the sample window goes away.
  ClickAt(LabelPosition(*Tree().Root()));
  EXPECT_FALSE(Find(LanguageTexts.InterfaceTest));
  ClickAt(LabelPosition(Installed(PluginKind::Skin, "Other")));
  EXPECT_NE(&CurrentStyle(), before);
  EXPECT_EQ(Column(ListIn(LanguageTexts.InterfaceTest), 1).front(), "Other");
  Click(static_cast<CWindow*>(Find(LanguageTexts.InterfaceTest))->closeBox);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  Restart();
  EXPECT_EQ(CurrentSkin->DirectoryName(), "Other");
}

// Gives the order in the layout itself, so that a row dragged in the window is seen to move the
// scene and not just its row.
std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  for (const auto& scene : CurrentLayout->Scenes()) names.push_back(scene->name);
  return names;
}

TEST_F(Browsers, ScenesAreAddedNamedOrderedChosenAndDeleted) {
  const std::string& title = LanguageTexts.SceneList;
  InstallCopy("Surface/Default", "Surface/Other");
  Start();
  Enter(ModeId::EditScene);
  // A new layout already has one scene, in row 0. It becomes "a".
  ChooseOnRow(title, 0, LanguageTexts.ChangeName);
  EnterName("a");
  Click(LanguageTexts.Add);
  EnterName("b");
  CPlugin& other = Installed(PluginKind::Surface, "Other");
  Choose(LabelPosition(other), LanguageTexts.AddScene);
  EnterName("c");
  EXPECT_EQ(CurrentScene->plugin, &other);

  // A row is put before the one it is dropped on. From a, b, c, row 2 dropped on row 0 gives c, a,
  // b; then row 0 dropped on row 2 puts c before b, giving a, c, b.
  DragRow(ListIn(title), 2, 0);
  EXPECT_THAT(SceneNames(), ElementsAre("c", "a", "b"));
  DragRow(ListIn(title), 0, 2);
  EXPECT_THAT(SceneNames(), ElementsAre("a", "c", "b"));

  ClickRow("a");
  EXPECT_EQ(CurrentSurfacePlugin->PanelInstance(), CurrentLayout->Scenes().front().get());
  // The surface panel works on the scene selected in the list. A click in the tree has to clear
  // both, or the panel would go on changing scene "a".
  ClickAt(LabelPosition(other));
  EXPECT_EQ(ListIn(title).GetSelected(), -1);
  EXPECT_EQ(CurrentSurfacePlugin->PanelInstance(), nullptr);

  // Declining keeps "c" in row 1. Confirming then removes "a" from row 0, so "b" moves up to row
  // 1, where it is selected below.
  ChooseOnRow(title, 1, LanguageTexts.DeleteScene);
  Decline();
  ChooseOnRow(title, 0, LanguageTexts.DeleteScene);
  Confirm();
  EXPECT_THAT(Column(ListIn(title)), ElementsAre("c", "b"));
  ChooseOnRow(title, 1, LanguageTexts.SelectScene);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  EXPECT_EQ(CurrentScene->name, "b");
}

}  // namespace
}  // namespace maravel
