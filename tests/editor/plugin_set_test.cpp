/*
 * Saves, applies, renames and deletes named sets of track options through the menu of the pier
 * browser, and checks them against the files in the RailwayPluginSet folder. The tests prepare
 * that folder before Start(), which reads it and reports the files it can't use in one box. After
 * that the fixture's helpers work the menu, and the results are read from the files, from
 * RailwayPluginSets and from the current options.
 */
#include "editor/browser/plugin_set.h"

#include "editor/browser/railway_option.h"
#include "editor/browser_rig.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/track/pier_plugin.h"
#include "support/observers.h"
#include "ui/modal_boxes.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Serves both as a sample file and as the exact beginning of what saving must write. The line
// numbers expected for the faulty files are counted in this text, so a line added here moves them.
constexpr std::string_view kViaduct = R"(DatafileHeader{
	MaravelVersion = 2.13;
	DatafileType = RailwayPluginSet;
}

RailwayPluginSet{
	SettingName = "Viaduct";
	RailPlugin = "Basic_Narrow";
	RailCheck = yes;
	TiePlugin = "Basic_NG_BallastConcrete";
	TieCheck = yes;
	GirderPlugin = "Basic_NG_SingleConcrete";
	GirderCheck = no;
	PierPlugin = "Basic_DoubleConcrete";
	PierCheck = yes;
	LinePlugin = "Basic_PlainCatenary";
	LineCheck = yes;
	PolePlugin = "Basic_NG_Single";
	PoleCheck = yes;
	EnableCant = yes;
	LiftRailSurface = yes;
	MultiTrack = yes;
	TrackNum = 1;
	TrackInterval = 3.460000;
}
)";

class PluginSets : public BrowserTest {
 protected:
  void Begin() {
    Start();
    Enter(ModeId::SelectPier);
  }
  // Takes one caption for each level of the menu, such as the name of a set and then what to do
  // with it.
  void Menu(std::initializer_list<std::string_view> captions) {
    Click(LanguageTexts.LoadSaveSettings);
    ChooseMenuItem(captions);
  }
  void SaveAs(std::string_view name) {
    Menu({LanguageTexts.SaveSettingNew});
    Answer(name);
  }
  void Rename(std::string_view name, std::string_view newName) {
    Menu({name, LanguageTexts.ChangeName});
    Frame();
    // Clears the old name that the box offers, so that the answer replaces it. This also lets an
    // empty name be given.
    Tap(Key::Backspace);
    Answer(newName);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const DirectoryEntry& file : ListDirectory(directory / "RailwayPluginSet"))
      names.push_back(file.name);
    return names;
  }
};

TEST_F(PluginSets, AreSavedAndAppliedAfterARestart) {
  // Saving has to create the folder when there is none.
  std::filesystem::remove_all(directory / "RailwayPluginSet");
  Begin();
  ClickAt(LabelPosition(*PluginsOf<CPierPlugin>().Find("Basic_DoubleConcrete")));
  Click(LanguageTexts.Enabled);
  Click("2");
  // 0 tracks is out of range and is saved as 1. The interval of 3.456 is rounded and saved as
  // 3.460000.
  Type("0");
  Click("4.00");
  Type("3.456");
  SaveAs("Viaduct");
  EXPECT_THAT(directory.Read("RailwayPluginSet/Viaduct.txt"), testing::StartsWith(std::string(kViaduct)));

  // Ends the program without keeping its options. They are back at their defaults on the next
  // start, so what Apply brings can only come from the file.
  Kill();
  Begin();
  ASSERT_FALSE(CurrentRailwayOptions.multiTrack);
  Menu({"Viaduct", LanguageTexts.Apply});
  EXPECT_EQ(CurrentPierPlugin->DirectoryName(), "Basic_DoubleConcrete");
  EXPECT_EQ(Tree().SelectedPlugin(), CurrentPierPlugin);
  EXPECT_TRUE(CurrentRailwayOptions.multiTrack);
  EXPECT_TRUE(Find("3.46"));
  // The set has GirderCheck = no, so it names a girder but leaves it switched off.
  EXPECT_EQ(GetRailwayOption().girder, nullptr);
}

TEST_F(PluginSets, AreReplacedRenamedAndDeletedOnlyWhenAsked) {
  directory.Write("RailwayPluginSet/copy.txt", kViaduct);
  Begin();
  // Names that differ only in case are different sets: "Copy" is saved beside copy.txt without a
  // question, while "copy" meets the existing file and asks.
  SaveAs("Copy");
  SaveAs("copy");
  Decline();
  EXPECT_EQ(directory.Read("RailwayPluginSet/copy.txt"), kViaduct);
  Click(LanguageTexts.LoadSaveSettings);
  EXPECT_EQ(OpenPopupMenu->GetItem(2)->caption, "Copy");
  ChooseMenuItem({LanguageTexts.SaveSettingNew});
  Picture("plugin_set_name");
  Answer("Copy");
  Confirm();
  EXPECT_EQ(RailwayPluginSets.Files().size(), 2u);

  // Renaming onto an existing set asks first and then replaces it. The interval of 3.46 shows that
  // the contents came from copy.txt, and the name inside the file changes along with the file's.
  Rename("copy", "Copy");
  Picture("plugin_set_replace");
  Confirm();
  EXPECT_THAT(Files(), ElementsAre("Copy.txt"));
  EXPECT_THAT(directory.Read("RailwayPluginSet/Copy.txt"), HasSubstr("SettingName = \"Copy\""));
  EXPECT_THAT(directory.Read("RailwayPluginSet/Copy.txt"), HasSubstr("3.46"));

  Menu({"Copy", LanguageTexts.Delete});
  Confirm();
  EXPECT_THAT(Files(), ElementsAre());
  EXPECT_TRUE(RailwayPluginSets.Files().empty());
}

TEST_F(PluginSets, LeaveOtherFilesAlone) {
  directory.Write("RailwayPluginSet/notes.txt", "mine");
  for (const char* file : {"RailwayPluginSet/a.txt", "RailwayPluginSet/b.txt"})
    directory.Write(file, kViaduct);
  Start();
  EXPECT_EQ(BoxText(),
            LanguageTexts.SettingFilesNotUsed + "\nnotes.txt: Line 1: " + LanguageTexts.SyntaxError);
  Confirm();
  Enter(ModeId::SelectPier);
  // "notes" would overwrite a file that isn't a set, and "../Config" would reach outside the
  // folder.
  for (const char* name : {"notes", "../Config"}) {
    SaveAs(name);
    EXPECT_EQ(BoxText(), LanguageTexts.CannotOpen_CheckFileName);
    Confirm();
  }
  for (const char* name : {"notes", "../Config", ""}) {
    Rename("a", name);
    EXPECT_EQ(BoxText(), LanguageTexts.ErrorDuringRename);
    Confirm();
  }

  // The file vanishes while its set is still listed. The rename fails only after the replacement
  // was confirmed, and "b" must survive that.
  RemoveFile(directory / "RailwayPluginSet/a.txt");
  Rename("a", "b");
  Confirm();
  EXPECT_EQ(BoxText(), LanguageTexts.ErrorDuringRename);
  EXPECT_TRUE(RailwayPluginSets.Find("b"));
  EXPECT_THAT(Files(), ElementsAre("b.txt", "notes.txt"));
  EXPECT_EQ(directory.Read("RailwayPluginSet/notes.txt"), "mine");
}

TEST_F(PluginSets, AFaultyOneIsLoggedAndChangesNothing) {
  // Each file has a fault of its own: cut off before TrackNum, a later version, text in UTF-8, a
  // UTF-8 byte order mark, and no contents.
  directory.Write("RailwayPluginSet/cut.txt", kViaduct.substr(0, kViaduct.find("TrackNum")));
  directory.Write("RailwayPluginSet/newer.txt", kViaduct);
  Replace("RailwayPluginSet/newer.txt", "2.13", "2.14");
  directory.Write("RailwayPluginSet/utf8.txt", kViaduct);
  Replace("RailwayPluginSet/utf8.txt", "\"Viaduct\"", "\"高架橋\"");  // As an editor saves it.
  directory.Write("RailwayPluginSet/marked.txt", "\xEF\xBB\xBF" + std::string(kViaduct));
  directory.Write("RailwayPluginSet/empty.txt", "");
  const LogCapture log;
  Start();
  // Once, whether a file is left out of the list or listed and unusable.
  const std::string utf8 = "This file is saved as UTF-8; save it as Shift-JIS (code page 932)";
  // One box names all five files, in the order of their names.
  EXPECT_EQ(BoxText(),
            LanguageTexts.SettingFilesNotUsed + "\ncut.txt: Line 23: " + LanguageTexts.SyntaxError +
                ": TrackNum " + LanguageTexts.ExpectedHere + "\nempty.txt: " + LanguageTexts.FileIsEmpty +
                "\nmarked.txt: Line 1: " + utf8 + "\nnewer.txt: Line 2: " + LanguageTexts.UnsupportedVersion +
                ": 2.14\nutf8.txt: Line 7: " + utf8);
  ASSERT_TRUE(CurrentModalBox());
  EXPECT_EQ(CurrentModalBox()->caption, "RailwayPluginSet");
  EXPECT_THAT(TakeSounds(), ElementsAre(SkinSound::Error));
  Picture("setting_files_not_used");
  Confirm();
  Enter(ModeId::SelectPier);
  EXPECT_THAT(log.Text(), HasSubstr("RailwayPluginSet <newer>"));
  // A set of a later version is left out of the list, while the two in UTF-8 stay listed but can't
  // be used.
  EXPECT_FALSE(RailwayPluginSets.Find("newer"));
  EXPECT_THAT(log.Text(), HasSubstr("RailwayPluginSet <utf8>\nLine 7\n"));
  EXPECT_THAT(log.Text(), HasSubstr("save it as Shift-JIS (code page 932)"));
  EXPECT_FALSE(RailwayPluginSets.Find("utf8")->IsUsable());
  EXPECT_THAT(log.Text(), HasSubstr("RailwayPluginSet <marked>\nLine 1\n"));
  ASSERT_TRUE(RailwayPluginSets.Find("marked"));
  EXPECT_FALSE(RailwayPluginSets.Find("marked")->IsUsable());

  // Applying an unusable set gives the error sound and leaves the pier and the options as they
  // were at the start.
  Menu({"cut", LanguageTexts.Apply});
  EXPECT_THAT(TakeSounds(), ElementsAre(SkinSound::Error));
  EXPECT_EQ(CurrentPierPlugin->DirectoryName(), "Basic_SingleConcrete");
  EXPECT_FALSE(CurrentRailwayOptions.multiTrack);
}

}  // namespace
}  // namespace maravel
