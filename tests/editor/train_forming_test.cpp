/*
 * Drives the train editor through its lists, tree and menus, and checks the consists, template
 * files and messages that result. Most tests write their files first, then start the program and
 * enter the mode, since templates, plugins and the layout are read from the test's own directory.
 * Actions go through clicks and keys, so that refusals and prompts are covered too. A compact text
 * of the current train's cars serves as the usual check. Later tests cover faulty templates and
 * plugins, trains already on the track, and a network session in which only saving a template is
 * allowed.
 */
#include "editor/browser_rig.h"
#include "editor/train/train_template.h"
#include "foundation/core/format.h"
#include "layout/layout.h"
#include "layout/train/train_group.h"
#include "network/session_control.h"
#include "plugintypes/train/train_plugin.h"
#include "support/layout_builder.h"
#include "ui/popup_menu.h"

namespace maravel {
namespace {

using testing::ElementsAre;

class TrainForming : public BrowserTest {
 protected:
  // Files a test needs must be written before this call, because the program starts here. The
  // frame at the end lets the mode run once before a test uses its lists.
  void Begin() {
    Start();
    Enter(ModeId::EditTrain);
    Frame();
  }

  // Goes through the menu of the plugin's label rather than adding to the train directly, so the
  // editor's own checks and messages apply.
  void AddCar(std::string_view name) {
    Choose(LabelPosition(*PluginsOf<CTrainPlugin>().Find(name)), LanguageTexts.AddCar);
  }
  void ChooseOnTemplate(std::string_view name, std::string_view menuItem) {
    Choose(LabelPosition(*TrainGroupTemplates.Find(name)), menuItem);
  }

  // Of one car.
  void WriteTemplate(std::string_view name, std::string_view plugin, std::string_view switches,
                     std::string_view after = "") const {
    directory.Write(Format("TrainGroupTemplate/%s.txt", name),
                    Format("DatafileHeader{ MaravelVersion = 2.00; DatafileType = TrainGroupTemplate; }\n"
                           "TrainGroupTemplate{ TrainTemplate{ TrainPlugin = \"%s\"; Reverse = no; %s } } %s",
                           plugin, switches, after));
  }

  // The plugin's initial, "<" for a reversed car, and the first switch.
  static std::string Cars(const CTrainGroup& group = *CurrentTrainGroup) {
    std::string text;
    for (const auto& car : group.Cars()) {
      text += Format("%s%s%d ", car->plugin->DirectoryName().substr(0, 1), car->IsReversed() ? "<" : "",
                     car->state.switchValues.at(0));
    }
    return text;
  }

  const std::string &consists = LanguageTexts.ConsistList, &cars = LanguageTexts.CarList;
};

TEST_F(TrainForming, AFourCarTrainBecomesATemplateAndThatAnotherTrain) {
  // With the folder gone, saving has to create it, and the count of one file further down can only
  // come from this test.
  std::filesystem::remove_all(directory / "TrainGroupTemplate");
  screenSize = Point{1024, 768};
  Begin();
  ClickAt(RowPosition(ListIn(consists), 0));
  for (int car = 0; car < 3; ++car) Click(LanguageTexts.Add);
  // With Ctrl held, Add appends the car reversed, which gives the "K<0" at the end.
  script::KeyDown(Key::LeftCtrl);
  Click(LanguageTexts.Add);
  script::KeyUp(Key::LeftCtrl);
  // Only rows 1 and 2 get the other appearance, so the two end cars keep switch value 0.
  for (const int middle : {1, 2}) {
    ClickAt(RowPosition(ListIn(cars), middle));
    ListIn(LanguageTexts.AppearanceSetting);
    ClickRow("Middle car");
  }
  ASSERT_EQ(Cars(), "K0 K1 K1 K<0 ");
  Frame(20);
  Picture("train_consist");

  ChooseOnRow(consists, 0, LanguageTexts.SaveToTemplate);
  EnterName("Local");
  Picture("train_template");
  EXPECT_THAT(Column(ListIn("Local"), 1),
              ElementsAre(LanguageTexts.No, LanguageTexts.No, LanguageTexts.No, LanguageTexts.Yes));
  EXPECT_EQ(ListDirectory(directory / "TrainGroupTemplate").size(), 1u);

  // After the restart the template can only come from its file, so this checks reading as well as
  // writing.
  Restart();
  Enter(ModeId::EditTrain);
  ChooseOnTemplate("Local", LanguageTexts.AddToNewConsist);
  EnterName("Second");
  EXPECT_EQ(CurrentTrainGroup->name, "Second");
  EXPECT_EQ(Cars(), "K0 K1 K1 K<0 ");
  ChooseOnTemplate("Local", LanguageTexts.AddToCurrentConsist);
  // Four cars from the template join the four already in the train.
  EXPECT_EQ(Column(ListIn(consists), 1).back(), "8");
}

TEST_F(TrainForming, CarsAndConsistsAreTurnedOrderedAndDeleted) {
  Begin();
  ChooseOnRow(consists, 0, LanguageTexts.AddConsist);
  EnterName("Mixed");
  for (const char* name : {"Linnet01", "Kestrel01", "Dipper01"}) AddCar(name);
  // The cars stand as L K D; moving the last row to the front gives D L K.
  DragRow(ListIn(cars), 2, 0);
  ChooseOnRow(cars, 0, LanguageTexts.InvertCar);
  EXPECT_EQ(Cars(), "D<0 L0 K0 ");
  EXPECT_EQ(Column(ListIn(cars), 1).front(), LanguageTexts.Yes);

  // The appearance of another plugin is not that of the selected car.
  ClickAt(LabelPosition(*PluginsOf<CTrainPlugin>().Find("Kestrel01")));
  ListIn(LanguageTexts.AppearanceSetting);
  ClickRow("Middle car");
  // The list clicked belongs to Kestrel01, chosen in the tree, so the selected Dipper01 must keep
  // its value.
  EXPECT_EQ(Cars(), "D<0 L0 K0 ");

  ClickAt(RowPosition(ListIn(cars), 2));
  Tap(Key::Delete);
  EXPECT_EQ(Cars(), "D<0 L0 ");
  // Row 2 was the last, so the selection falls back to the new last row instead of pointing past
  // the end.
  EXPECT_EQ(ListIn(cars).GetSelected(), 1);

  DragRow(ListIn(consists), 1, 0);
  EXPECT_EQ(CurrentLayout->TrainGroups().front()->name, "Mixed");
  // The second press needs no new click: after the first deletion the remaining consist is the
  // selected one.
  Tap(Key::Delete);
  Tap(Key::Delete);
  EXPECT_EQ(CurrentLayout->TrainGroupCount(), 0);
  EXPECT_FALSE(ListIn(cars).enabled);
  AddCar("Dipper01");
  EXPECT_EQ(BoxText(), LanguageTexts.NoConsistSelected);
}

TEST_F(TrainForming, ADoubleClickAddsACarOrMakesATrainOfATemplate) {
  WriteTemplate("Steam", "Dipper01", "SwitchNum = 0;");
  Begin();
  // The label's position is worked out anew for each click, and no frame is run between the two,
  // so that they count as a double click.
  const auto clickTwice = [&](const PluginTreeItem& item) {
    for (int click = 0; click < 2; ++click) ClickAt(LabelPosition(item));
    Frame();
  };
  clickTwice(*TrainGroupTemplates.Find("Steam"));
  EnterName("Branch");
  // The train just made from the template is now the current one, so the car joins it behind the
  // Dipper01.
  clickTwice(*PluginsOf<CTrainPlugin>().Find("Linnet01"));
  EXPECT_EQ(CurrentTrainGroup->name, "Branch");
  EXPECT_EQ(Cars(), "D0 L0 ");
}

TEST_F(TrainForming, TheConsistUnderThePointerIsSavedUnderAFreeName) {
  const std::string first = "TrainGroupTemplate/" + LanguageTexts.NewTemplate + ".txt";
  // This text is no valid template, so the program reports it at the start. The file still
  // occupies the name and must not be overwritten.
  directory.Write(first, "mine");
  Start();
  EXPECT_THAT(BoxText(), testing::StartsWith(LanguageTexts.SettingFilesNotUsed));
  Confirm();
  Enter(ModeId::EditTrain);
  Frame();
  ClickAt(RowPosition(ListIn(consists), 0));
  AddCar("Dipper01");
  // The new consist becomes the current one, while the menu below is opened on row 0. The saved
  // file must hold the Dipper01 of row 0, not the empty consist.
  ChooseOnRow(consists, 0, LanguageTexts.AddConsist);
  EnterName("Empty");
  ChooseOnRow(consists, 0, LanguageTexts.SaveToTemplate);
  EXPECT_EQ(directory.Read(first), "mine");
  EXPECT_THAT(directory.Read("TrainGroupTemplate/" + LanguageTexts.NewTemplate + " (2).txt"),
              testing::HasSubstr("\tTrainTemplate{\n\t\tTrainPlugin = \"Dipper01\";\n\t\tReverse = no;\n"
                                 "\t\tSwitchNum = 2;\n\t\tSwitchOption = 0, 0;\n\t}\n}\n"));
}

TEST_F(TrainForming, TemplatesAreRenamedOverEachOtherAndDeleted) {
  WriteTemplate("a", "Dipper01", "SwitchNum = 1; SwitchOption = 2;");
  WriteTemplate("b", "Linnet01", "SwitchNum = 0;");
  // Kept from before the renaming, so that b.txt can be shown to hold the text of a.txt
  // afterwards.
  const std::string steam = directory.Read("TrainGroupTemplate/a.txt");
  Begin();
  ChooseOnTemplate("a", LanguageTexts.ChangeName);
  EnterName("b");
  Picture("train_template_replace");
  Confirm();
  EXPECT_EQ(directory.Read("TrainGroupTemplate/b.txt"), steam);
  EXPECT_EQ(Tree().Selected()->Name(), "b");

  // Selecting the root lists its entries, so this renaming starts from a row of the list and not
  // from the tree.
  ClickAt(LabelPosition(*Tree().Root()));
  Choose(RowPosition("b"), LanguageTexts.ChangeName);
  EnterName("c");
  ClickAt(LabelPosition(*TrainGroupTemplates.Find("c")));
  Tap(Key::Delete);
  Confirm();
  EXPECT_TRUE(ListDirectory(directory / "TrainGroupTemplate").empty());
  // Once both templates are gone, the list at the root holds nothing but the train plugins.
  EXPECT_EQ(ListIn(LanguageTexts.DirectoryList).RowCount(), std::ssize(PluginsOf<CTrainPlugin>().Plugins()));
}

TEST_F(TrainForming, TemplatesWithQuotesInTheirNamesStayInTheirFolder) {
  // Config.txt writes a double quote as two apostrophes, but the second name really contains two
  // apostrophes. Turning every such pair into a quote would look for 3\" gauge and lose that
  // template, so both readings have to lead to the right file.
  const std::array names{"The \"Flyer\"", "3'' gauge"};
  for (const char* name : names) WriteTemplate(name, "Dipper01", "SwitchNum = 0;");
  Replace("Config.txt", "TrainPluginTree{\n\tExpand = yes;",
          R"(TrainPluginTree{ Expand = yes; Directory "Mine"{ Expand = yes;
               File = TrainGroupTemplate, "The ''Flyer''"; File = TrainGroupTemplate, "3'' gauge"; })");
  Start();
  Restart();
  for (const char* name : names)
    EXPECT_EQ(TrainGroupTemplates.Find(name)->TreeNode()->Parent()->Name(), "Mine");
}

TEST_F(TrainForming, AFaultyTemplateMakesNoTrainAndAMissingCarIsTheDefault) {
  WriteTemplate("negative", "Dipper01", "SwitchNum = -1;");
  // The count is far larger than the two options given, so it has to be checked against them
  // before anything relies on it.
  WriteTemplate("huge", "Dipper01", "SwitchNum = 2000000000; SwitchOption = 1, 0;");
  WriteTemplate("trailing", "Dipper01", "SwitchNum = 0;", "more");
  WriteTemplate("missing", "Gone", "SwitchNum = 0;");
  Start();
  const auto mismatch = [](int count, int found) {
    return LanguageTexts.SyntaxError + ": " +
           Format(LanguageTexts.CountMismatch, "SwitchNum", count, "SwitchOption", found);
  };
  // The message lists the files by name, not in the order they were written. The template with the
  // missing car is not among them, as an unknown plugin is no fault in the file.
  EXPECT_EQ(BoxText(), LanguageTexts.SettingFilesNotUsed + "\nhuge.txt: Line 2: " + mismatch(2000000000, 2) +
                           "\nnegative.txt: Line 2: " + mismatch(-1, 0) +
                           "\ntrailing.txt: Line 2: " + LanguageTexts.SyntaxError);
  Confirm();
  // Empties the sounds heard so far, so that each round of the loop sees only its own.
  TakeSounds();
  Enter(ModeId::EditTrain);
  Frame();
  for (const char* name : {"negative", "huge", "trailing"}) {
    ChooseOnTemplate(name, LanguageTexts.AddToNewConsist);
    EXPECT_THAT(TakeSounds(), ElementsAre(SkinSound::Error)) << name;
  }
  EXPECT_EQ(CurrentLayout->TrainGroupCount(), 1);
  ChooseOnTemplate("missing", LanguageTexts.AddToNewConsist);
  EXPECT_EQ(Cars(), "K0 ");
}

// Returns the text of a layout whose first train, a Dipper01 and a Linnet01, stands on a straight
// track 200 long. Tests write it over the sample layout before they start the program.
std::string LayoutWithATrainOnTheTrack() {
  LayoutBuilder builder;
  builder.Lay({{0, 0, -100}, {0, 0, 100}});
  CTrainGroup& train = *builder.Layout().TrainGroups().front();
  for (const char* car : {"Dipper01", "Linnet01"}) train.AddCar(*PluginsOf<CTrainPlugin>().Find(car), false);
  train.Start(builder.NodeAt({}, kAxisZ), StartDirection::Stand);
  return LayoutToText(builder.Layout());
}

// A train plugin that turns out faulty as its menu is asked for in the tree is named, and no menu offers its
// car; one that turns out so as its car is added from a folder's list leaves that list.
TEST_F(TrainForming, APluginWithAFaultAddsNoCarAndLeavesTheLists) {
  for (const char* copy : {"Train/Wreck01", "Train/Ruin01"}) {
    InstallCopy("Train/Linnet01", copy);
    // The joint named here does not exist in the model. The fault shows only when the plugin's
    // body is read, so both copies are listed at first.
    Replace(Path(copy) / "Train2.txt", "Joint3D \"Body\"", "Joint3D \"Nowhere\"");
  }
  Begin();
  const std::string before = Cars();
  // Looked up without its body; reading the body here would bring the fault out before the right
  // click does.
  const CTrainPlugin& wreck = *PluginsOf<CTrainPlugin>().Find("Wreck01", WithBody::No);
  ClickAt(LabelPosition(wreck), MouseButton::Right);
  EXPECT_THAT(BoxText(), testing::StartsWith("Train <Wreck01>\nLine "));
  Confirm();
  EXPECT_FALSE(OpenPopupMenu);
  EXPECT_EQ(Tree().LabelRect(*wreck.TreeNode()), Rect{});

  ClickAt(LabelPosition(*Tree().Root()));
  CListView& list = ListIn(LanguageTexts.DirectoryList);
  const auto ids = [&] { return Column(list, 1); };
  EXPECT_THAT(ids(), testing::Not(testing::Contains("Wreck01")));
  // One copy is kept, because each call of ids() returns a new vector and the iterators compared
  // below must belong to the same one.
  const std::vector<std::string> listed = ids();
  const auto ruin = std::ranges::find(listed, "Ruin01");
  ASSERT_NE(ruin, listed.end());
  Choose(RowPosition(list, static_cast<int>(ruin - listed.begin())), LanguageTexts.AddCar);
  EXPECT_THAT(BoxText(), testing::StartsWith("Train <Ruin01>\nLine "));
  Confirm();
  EXPECT_THAT(ids(), testing::Not(testing::Contains("Ruin01")));
  EXPECT_THAT(ids(), testing::Contains("Linnet01"));
  EXPECT_EQ(Cars(), before);
}

TEST_F(TrainForming, ATrainOnTheTrackStaysAsItIs) {
  directory.Write("Layout/Sample.mv2", LayoutWithATrainOnTheTrack());
  Begin();
  // Confirming closes the box, so that the next action reaches the editor and cannot be judged by
  // an old message.
  const auto expectRefusal = [&](const std::string& message) {
    EXPECT_EQ(BoxText(), message);
    Confirm();
  };
  ChooseOnRow(consists, 0, LanguageTexts.DeleteConsist);
  expectRefusal(LanguageTexts.CannotChangeWhileTrainSet);
  DragRow(ListIn(cars), 1, 0);
  expectRefusal(LanguageTexts.CannotChangeWhileTrainSet);
  ChooseOnRow(cars, 0, LanguageTexts.DeleteCar);
  expectRefusal(LanguageTexts.CannotDeleteWhileTrainSet);
  AddCar("Kestrel01");
  expectRefusal(LanguageTexts.CannotAddWhileTrainSet);
  EXPECT_EQ(Cars(), "D0 L0 ");
}

TEST_F(TrainForming, ASessionAllowsNothingButSavingATemplate) {
  directory.Write("Layout/Sample.mv2", LayoutWithATrainOnTheTrack());
  Start();
  ASSERT_EQ(StartHost(0, kMinSyncInterval, "Host", "Sample.mv2"), SessionResult::Open);
  BroadcastStart();
  Frame(30);
  // Drops the sounds of the session's start, so the count below covers only the refused actions.
  TakeSounds();

  Enter(ModeId::EditScene);
  Click(LanguageTexts.Add);
  EXPECT_EQ(CurrentLayout->SceneCount(), 1);
  Enter(ModeId::EditTrain);
  ClickAt(RowPosition(ListIn(consists), 0));
  Tap(Key::Delete);
  Click(LanguageTexts.Add);
  // One sound each for adding a scene, deleting the consist and adding a car. The refusals are
  // only heard; no box opens.
  EXPECT_EQ(TakeSounds(), std::vector(3, SkinSound::Error));
  EXPECT_EQ(BoxText(), "");

  ChooseOnRow(consists, 0, LanguageTexts.SaveToTemplate);
  EXPECT_TRUE(TrainGroupTemplates.Find(LanguageTexts.NewTemplate));
}

}  // namespace
}  // namespace maravel
