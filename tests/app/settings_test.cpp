// Config.txt, and the panels that edit the configuration and the simulation's settings.

#include "foundation/core/settings.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "foundation/data/scanner.h"
#include "foundation/device/device.h"
#include "foundation/device/sound.h"
#include "foundation/draw/text_cache.h"
#include "layout/layout.h"
#include "layout/layout_file.h"
#include "layout/simulation_settings.h"
#include "network/session_control.h"
#include "shell/capture.h"
#include "shell/config_file.h"
#include "support/full_disk.h"
#include "support/observers.h"
#include "support/program.h"
#include "ui/edit_ctrl.h"
#include "ui/list_view.h"
#include "ui/modal_boxes.h"
#include "ui/window.h"

namespace maravel {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Runs the whole program against a Config.txt in a directory of its own and compares what the file
// says with what the running program does. The usual path is to edit the text of the file, start
// the program, work its panels by clicks and keys, and then quit or restart. Quitting writes the
// settings back, so a change made in a panel reaches the file at that point, or earlier through a
// direct WriteConfig. State passes from run to run through the directory, so tests that try
// several files put a known text back between them.
class SettingsTest : public testing::Test {
 protected:
  std::string Config() const { return program.directory.Read("Config.txt"); }

  // Replaces the first place where the text occurs. If it is not there, find gives npos and
  // replace throws std::out_of_range, so a test cannot go on with a file it failed to change.
  void EditConfig(std::string_view from, std::string_view to) {
    std::string text = Config();
    program.directory.Write("Config.txt", text.replace(text.find(from), from.size(), to));
  }

  // Removes everything from the start of one text through the end of the next occurrence of the
  // other. "WindowShadow" alone takes out "WindowShadow = yes;" and leaves the rest of its line. A
  // block needs "}" as its end, since the default ";" would stop at the first value inside it.
  void CutFromConfig(std::string_view first, std::string_view last = ";") {
    const std::string text = Config();
    const std::size_t begin = text.find(first);
    EditConfig(text.substr(begin, text.find(last, begin) + last.size() - begin), "");
  }

  // Finds the tab by its caption and clicks eight pixels in from its top left corner. The panel is
  // left open on that page for the caller.
  void OpenSecondPage() {
    program.Enter(ModeId::Configuration);
    const Rect page = program.Find(LanguageTexts.Configuration + " [2/2]")->ScreenRect();
    program.ClickAt({page.x + 8, page.y + 8});
  }

  // Returns what the field shows after the panel was left and entered again, because that is when
  // a typed value has been corrected. One Backspace is enough to empty the field, so the click
  // must leave its whole text selected. The reference is used again after the mode changes, so the
  // control has to outlive them.
  std::string RetypeInterval(std::string_view text) {
    CEditCtrl& interval = *program.All<CEditCtrl>().front();
    program.Click(interval);
    program.Tap(Key::Backspace);
    program.Type(text);
    program.Tap(Key::Enter);  // Esc would cancel the edit.
    program.Enter(ModeId::Neutral);
    program.Enter(ModeId::Configuration);
    return interval.GetText();
  }

  ProgramRig program;
};

TEST_F(SettingsTest, TheStockFileOpensALargeWindowAndIsOtherwiseTheDefaults) {
  // With no size set by the rig, the one in Config.txt decides.
  program.screenSize.reset();
  program.Start();
  EXPECT_EQ(ScreenSize(), (Point{1024, 768}));
  program.Quit();
  // The two edits turn the stock text into the expected one: the built-in defaults are full screen
  // at 640 x 480, and all other keys already hold their defaults. They come after Quit, which
  // would otherwise write over them.
  EditConfig("FullScreen = no", "FullScreen = yes");
  EditConfig("1024, 768", "640, 480");
  const std::string stock = Config();

  // Without a file the program runs on its defaults and writes them out in full, so the comparison
  // covers the layout of the text as well as the values.
  RemoveFile(program.directory / "Config.txt");
  program.Start();
  program.Quit();
  EXPECT_EQ(Config(), stock);
}

TEST_F(SettingsTest, WhatIsSetInThePanelsIsThereAtTheNextStart) {
  program.Start();
  program.Enter(ModeId::Video);
  program.Click(LanguageTexts.Quality8);
  program.Click(LanguageTexts.DontRecordWhilePaused);
  program.Enter(ModeId::Configuration);
  program.Click(LanguageTexts.Compass);
  EXPECT_FALSE(CurrentSettings.compass);
  program.Click("800 * 600");
  OpenSecondPage();
  program.Click(LanguageTexts.CrossEyedView);
  EXPECT_EQ(RetypeInterval("2.5"), "2.50");
  // The size chosen in the panel has to come back from the file, so the rig must not impose its
  // own at the restart.
  program.screenSize.reset();
  program.Restart();

  EXPECT_EQ(ScreenSize(), (Point{800, 600}));
  EXPECT_FALSE(CurrentSettings.compass);
  EXPECT_EQ(CurrentCapture.GetPictureQuality(), 8);
  EXPECT_FALSE(CurrentCapture.exceptPause);
  // The cross-eyed view is stored as Method = 1. Enabled stays at no, since choosing a method does
  // not switch stereoscopy on, and the typed 2.5 is written with two decimals.
  EXPECT_THAT(Config(),
              HasSubstr("\tStereoscopy{\n\t\tEnabled = no;\n\t\tMethod = 1;\n\t\tInterval = 2.50;\n\t}\n"));
}

TEST_F(SettingsTest, MipMapsChangeOnlyAtTheNextStart) {
  program.Start();
  program.Enter(ModeId::Configuration);
  // The loop clicks whatever box is captioned Train, the one for mip maps among them, without
  // having to tell them apart.
  for (CCheckBox* const box : program.All<CCheckBox>()) {
    if (box->caption == LanguageTexts.Train) program.Click(*box);
  }
  // The click has asked for mip maps, but the running program still goes by the old value; the new
  // one counts once the file is read again.
  EXPECT_FALSE(CurrentSettings.trainMipMap);
  program.Restart();
  EXPECT_TRUE(CurrentSettings.trainMipMap);
}

TEST_F(SettingsTest, EachCheckBoxChangesItsOwnKey) {
  program.Start();
  program.Enter(ModeId::Configuration);
  // Brings the file level with the running program first. Otherwise the first comparison could
  // also show differences that no click has made.
  WriteConfig();
  // The file has the keys in the order of the boxes.
  std::vector<std::size_t> changedAt;
  for (CCheckBox* const box : program.All<CCheckBox>()) {
    // The boxes of this group are left out of both the count and the order.
    if (box->Parent()->caption == LanguageTexts.Stereoscopy) continue;
    const std::string before = Config();
    program.Click(*box);
    WriteConfig();
    const std::string after = Config();
    // Counts the line breaks before the first character that differs, which is the index of the
    // changed line from zero. A box that changed nothing would give the number of lines in the
    // whole file, and the next box would then break the rising order.
    changedAt.push_back(std::count(before.begin(), std::ranges::mismatch(before, after).in1, '\n'));
  }
  EXPECT_EQ(changedAt.size(), 26u);
  EXPECT_EQ(std::ranges::adjacent_find(changedAt, std::greater_equal()), changedAt.end());
}

TEST_F(SettingsTest, TheEyeDistanceIsCorrectedOnReturn) {
  program.Start();
  OpenSecondPage();
  // Text that is no number counts as zero. This case comes first so that the 1.00 expected for
  // empty text below cannot be the stock value left standing. Above the range, 5000 is brought
  // down to 1000.
  EXPECT_EQ(RetypeInterval("abc"), "0.00");
  EXPECT_EQ(RetypeInterval(""), "1.00");
  EXPECT_EQ(RetypeInterval("5000"), "1000.00");
}

TEST_F(SettingsTest, OlderFilesLackTheNewerKeysAndAreBroughtUpToDate) {
  EditConfig("Compass = yes", "Compass = no");
  // Gives the current text an older version number and the older key name, runs the program once,
  // and checks the file it leaves. Compass = no proves that the user's values survive, and the
  // other keys must be there with their defaults even where they had been cut.
  const auto startsAs = [this](std::string_view version) {
    const std::string old = Config();
    EditConfig("2.13", version);
    if (old.find("SurfacePluginTree") != old.npos) EditConfig("SurfacePluginTree", "ScenePluginTree");
    program.Start();
    program.Quit();
    EXPECT_THAT(Config(), AllOf(HasSubstr("2.13"), HasSubstr("Compass = no"), HasSubstr("WindowShadow = yes"),
                                HasSubstr("Interval = 1.00"), HasSubstr("LastJoinedLocalPort = 0"),
                                HasSubstr("PictureQuality = 2")))
        << version;
    // Puts back the text without the older version and key name, but still with the cuts made so
    // far. The next call needs "2.13" to be there for its own replacement.
    program.directory.Write("Config.txt", old);
  };
  // The cuts add up from here, going back in time: 2.12 has all keys, 2.10 lacks the stereoscopy
  // block, 2.03 also lacks the remembered session, and 2.02 and 1.00 lack the window, map and
  // video keys too.
  startsAs("2.12");
  CutFromConfig("Stereoscopy{", "}");
  startsAs("2.10");
  CutFromConfig("LastJoinedHostIP", "LastScreenName = \"\";");
  startsAs("2.03");
  CutFromConfig("WindowShadow");
  CutFromConfig("ShowMap");
  CutFromConfig("VideoMode{", "}");
  startsAs("2.02");
  startsAs("1.00");
}

TEST_F(SettingsTest, OddValuesAreClampedOrKept) {
  EditConfig("1024, 768", "648, 486");
  EditConfig("Method = 0", "Method = 5");
  EditConfig("Interval = 1.00", "Interval = 2000");
  EditConfig("PictureQuality = 2", "PictureQuality = 9");
  program.screenSize.reset();
  program.Start();
  // Showing the panel must not change the size either, so it is opened before the file is written.
  program.Enter(ModeId::Configuration);
  program.Quit();
  // The unusual size stays. Method 5 and Interval 2000 come down to their upper limits, while
  // PictureQuality 9 is not clamped but goes back to the stock 2.
  EXPECT_THAT(Config(), AllOf(HasSubstr("648, 486"), HasSubstr("Method = 1"), HasSubstr("Interval = 1000.00"),
                              HasSubstr("PictureQuality = 2")));
}

// The frame falls back for the run, and Config.txt keeps a size that another device may draw; one that is
// no size at all is mended.
TEST_F(SettingsTest, ASizeThatCannotBeShownGivesWayToTheDefault) {
  program.screenSize.reset();
  const std::string stock = Config();
  // The third text is what the file must hold after the run. Sizes that are zero or negative are
  // replaced there, whereas the oversized ones stay. For 40000 x 100 the reason is left open after
  // the colon.
  for (const auto& [size, logged, kept] : {std::tuple{"0, 0", "0 x 0: not a size", "1024, 768"},
                                           {"-640, 480", "-640 x 480: not a size", "1024, 768"},
                                           {"99999, 99999", "99999 x 99999: too many pixels", "99999, 99999"},
                                           {"16384, 16384", "16384 x 16384: too many pixels", "16384, 16384"},
                                           {"40000, 100", "40000 x 100: ", "40000, 100"}}) {
    program.directory.Write("Config.txt", stock);
    EditConfig("1024, 768", size);
    const LogCapture log;
    program.Start();
    EXPECT_EQ(ScreenSize(), (Point{1024, 768})) << size;
    EXPECT_THAT(log.Text(), HasSubstr(Format("Resolution %s", logged)));
    // Reads the frame itself, so that the fallback is proved for the device and not just for the
    // reported size.
    EXPECT_EQ(Device->ReadPixels().width, 1024) << size;
    program.Quit();
    EXPECT_THAT(Config(), HasSubstr(Format("Resolution = %s;", kept))) << size;
  }
}

TEST_F(SettingsTest, AFileFarTooLargeToBeOursIsNotRead) {
  EditConfig("Compass = yes", "Compass = no");
  // Stretches the file to 64 GiB while its beginning stays a valid configuration, so size is the
  // one ground for refusing it.
  std::filesystem::resize_file(program.directory / "Config.txt", std::uintmax_t{64} << 30);
  const LogCapture log;
  program.Start();
  // The file says no, so yes can only be the default.
  EXPECT_TRUE(CurrentSettings.compass);
  EXPECT_THAT(log.Text(), HasSubstr("Config.txt cannot be read"));
  // The user's settings are not in use, and they are told so once.
  EXPECT_EQ(program.BoxText(), LanguageTexts.SettingsNotRead + '\n' + std::strerror(EFBIG));
  ASSERT_TRUE(CurrentModalBox());
  EXPECT_EQ(CurrentModalBox()->caption, "Config.txt");
  program.Confirm();
  EXPECT_EQ(program.BoxText(), "");

  program.Quit();
  program.directory.Write("Config.txt", "");  // Holds nothing to lose.
  program.Start();
  EXPECT_EQ(program.BoxText(), "");
}

// What a typed name may not be, LastFile may not be either; a file too large to be a layout reads as none.
TEST_F(SettingsTest, ALastFileOutsideTheLayoutDirectoryIsNotOpened) {
  program.directory.Write("Layout/Huge.mv2", "");
  std::filesystem::resize_file(program.directory / "Layout/Huge.mv2", std::uintmax_t{64} << 30);
  program.directory.CopyStock("Layout/Sample.mv2");
  // A good layout lies in the subdirectory, so that name is refused for its path and not for want
  // of a file.
  program.directory.Write("Layout/sub/Sample.mv2", program.directory.Read("Layout/Sample.mv2"));
  const std::string stock = Config();
  for (const char* name :
       {"../Language.txt", "/etc/passwd", "sub/Sample.mv2", "..\\Config.txt", "Huge.mv2"}) {
    program.directory.Write("Config.txt", stock);
    EditConfig("\"Sample.mv2\"", Format("\"%s\"", name));
    program.Start();
    EXPECT_EQ(CurrentLayout->fileName, "") << name;
    program.Quit();
  }
}

// Nobody chose the last layout at this start: a damaged one is reported, and the file stays for the user.
TEST_F(SettingsTest, ADamagedLastFileStillLetsTheProgramStart) {
  program.directory.CopyStock("Layout/Sample.mv2");
  const std::string stock = program.directory.Read("Layout/Sample.mv2");
  // Half of the file still has a good beginning, so reading gets under way and the complaint can
  // name a line.
  const std::string damaged = stock.substr(0, stock.size() / 2);
  program.directory.Write("Layout/Sample.mv2", damaged);
  const LogCapture log;
  program.Start();
  EXPECT_EQ(CurrentLayout->fileName, "");
  ASSERT_THAT(program.BoxText(), testing::StartsWith(LanguageTexts.CannotOpenFile + "\nLine "));  // And why.
  EXPECT_EQ(CurrentModalBox()->caption, "Sample.mv2");
  EXPECT_THAT(program.TakeSounds(), ElementsAre(SkinSound::Error));
  EXPECT_THAT(log.Text(), HasSubstr("Sample.mv2 does not read"));
  program.Confirm();
  program.Quit();
  // Quitting must neither write a new layout over the damaged file nor drop its name from the
  // settings.
  EXPECT_EQ(program.directory.Read("Layout/Sample.mv2"), damaged);
  EXPECT_THAT(Config(), HasSubstr("LastFile = \"Sample.mv2\";"));
}

// A last layout that is there but does not read is named with the reason, and stays the last layout until the
// user opens or saves another; one that is not there at all gives a new layout without a word.
TEST_F(SettingsTest, ALastFileThatCannotBeReadIsNamedAndKept) {
  program.directory.Write("Layout/Empty.mv2", "");
  program.directory.Write("Layout/Huge.mv2", "DatafileHeader{");
  // One byte over the limit. The message rounds the size up, giving 129 against 128; rounded down
  // it would say 128 of at most 128.
  std::filesystem::resize_file(program.directory / "Layout/Huge.mv2", kMaxLayoutBytes + 1);
  const std::string stock = Config();
  const std::string cases[][2] = {
      {"Empty.mv2", LanguageTexts.FileIsEmpty},
      {"Huge.mv2", Format(LanguageTexts.FileTooLarge, 129, 128)},
  };
  for (const auto& [name, reason] : cases) {
    program.directory.Write("Config.txt", stock);
    EditConfig("\"Sample.mv2\"", Format("\"%s\"", name));
    const LogCapture log;
    // The second start proves that quitting kept the name, since the same complaint has to come
    // again.
    for (int start = 0; start < 2; ++start) {
      program.Start();
      EXPECT_EQ(CurrentLayout->fileName, "") << name;
      EXPECT_EQ(program.BoxText(), LanguageTexts.CannotOpenFile + '\n' + reason) << name;
      ASSERT_TRUE(CurrentModalBox());
      EXPECT_EQ(CurrentModalBox()->caption, name);
      EXPECT_THAT(program.TakeSounds(), ElementsAre(SkinSound::Error));
      program.Picture("A last layout not opened");
      program.Confirm();
      program.Quit();
      EXPECT_THAT(Config(), HasSubstr(Format("LastFile = \"%s\";", name))) << name;
    }
    EXPECT_THAT(log.Text(), HasSubstr(name + " does not read: " + reason));
  }

  // Config.txt still names Huge.mv2 after the loop, so this start shows the box once more and it
  // has to be confirmed before the panel can be used.
  program.Start();
  program.Confirm();
  program.Enter(ModeId::File);
  program.Click(LanguageTexts.SaveAs);
  program.Answer("other");
  program.Quit();
  EXPECT_THAT(Config(), HasSubstr("LastFile = \"other.mv2\";"));

  // No such file exists, so there is nothing to keep: no box appears, and the name is emptied when
  // the program quits.
  EditConfig("\"other.mv2\"", "\"Gone.mv2\"");
  program.Start();
  EXPECT_EQ(program.BoxText(), "");
  program.Quit();
  EXPECT_THAT(Config(), HasSubstr("LastFile = \"\";"));
}

// Many editors save UTF-8 with a byte order mark, and the header behind it looks right to whoever wrote it.
TEST_F(SettingsTest, ALayoutSavedAsUtf8IsNamedSoAtStartUpAndInTheList) {
  program.directory.CopyStock("Layout/Sample.mv2");
  // The three bytes of the mark are put in front of an otherwise good layout, so they alone are at
  // fault.
  const std::string marked = "\xEF\xBB\xBF" + program.directory.Read("Layout/Sample.mv2");
  program.directory.Write("Layout/Sample.mv2", marked);
  const LogCapture log;
  program.Start();
  EXPECT_EQ(CurrentLayout->fileName, "");
  EXPECT_THAT(program.BoxText(), AllOf(testing::StartsWith(LanguageTexts.CannotOpenFile + "\nLine 1\n"),
                                       testing::EndsWith(std::string(kFileIsUtf8))));
  EXPECT_EQ(CurrentModalBox()->caption, "Sample.mv2");
  EXPECT_THAT(log.Text(), HasSubstr("Sample.mv2 does not read: Sample.mv2 <Layout>\nLine 1\n"));
  program.Picture("A last layout saved as UTF-8");
  program.Confirm();

  program.Enter(ModeId::File);
  const CListViewItem& row = *program.All<CListView>().front()->GetItem(0);
  EXPECT_EQ(row.Text(), "Sample.mv2");
  EXPECT_EQ(row.columns[1], LanguageTexts.CannotBeOpened);
  // The list has one line per entry, so the reason follows the line number after a colon, where
  // the box breaks the line.
  EXPECT_EQ(row.columns[2], "Line 1: " + std::string(kFileIsUtf8));
  program.Quit();
  EXPECT_EQ(program.directory.Read("Layout/Sample.mv2"), marked);
}

TEST_F(SettingsTest, AFaultyFileEndsTheProgram) {
  const std::string stock = Config();
  // Each row holds the text to find, its replacement and the end of the expected message.
  // 7680000000 is above INT_MAX, 2147483647. The NUL row gives its length, 20, because a string
  // built from the bare literal would end at the NUL.
  const std::string cases[][3] = {
      {"2.13", "2.14", LanguageTexts.UnsupportedVersion + ": 2.14"},
      {"= Config", "= config", LanguageTexts.InvalidDatafileType},
      {"1024, 768", "1024", LanguageTexts.SyntaxError},
      {"ExceptPause", "Pause",
       Format("%s: ExceptPause %s; Pause %s", LanguageTexts.SyntaxError, LanguageTexts.ExpectedHere,
              LanguageTexts.StandsInItsPlace)},
      {"OnlyPhotoMode = yes;\n}", "OnlyPhotoMode = yes;\n} more", LanguageTexts.SyntaxError},
      {"/*", "\xEF\xBB\xBF/*", std::string(kFileIsUtf8)},
      {"1024, 768", "1024, 7680000000",
       LanguageTexts.SyntaxError + ": " +
           Format(LanguageTexts.NumberOutOfBounds, "7680000000", INT_MIN, INT_MAX)},
      {"LastScreenName = \"\"", std::string("LastScreenName = \"\0\"", 20),
       LanguageTexts.SyntaxError + ": " + LanguageTexts.NulByte},
  };
  for (const auto& [from, to, message] : cases) {
    program.directory.Write("Config.txt", stock);
    EditConfig(from, to);
    EXPECT_THAT(FatalMessageOf([this] { program.Start(); }),
                AllOf(HasSubstr("\"Config.txt\""), testing::EndsWith(message)));
  }
}

TEST_F(SettingsTest, AwkwardNamesReadBackAndAFailedWriteKeepsTheOldFile) {
  program.Start();
  RememberedSession.lastScreenName = "the \"Flyer\"";
  // This backslash ends up right before the closing quote of LastFile, where a reader could take
  // the quote for part of the name and run on into the next lines.
  CurrentLayout->fileName = "odd\\";
  program.Restart();
  EXPECT_EQ(RememberedSession.lastScreenName, "the \"Flyer\"");

  const std::string before = Config();
  {
    const FullDisk disk(200);
    EXPECT_FALSE(WriteConfig());
    // Starts after the direct call, so the logged complaint must come from Quit.
    const LogCapture log;
    program.Quit();  // And the user is told.
    EXPECT_THAT(log.Text(), HasSubstr(LanguageTexts.SettingsNotSaved + "\n" + std::strerror(EFBIG)));
  }
  // Compared once the disk has room again: neither of the two failed writes may have shortened or
  // emptied the file.
  EXPECT_EQ(Config(), before);
}

// The sound library chooses its driver once for the process, so the machine's lacks are played here.
TEST_F(SettingsTest, WhatTheMachineCannotDoIsSwitchedOffOnce) {
  // Shadows must be on for the missing stencil buffer to matter. The tab keeps the search from
  // matching inside a longer key such as WindowShadow.
  EditConfig("\tShadow = no", "\tShadow = yes");
  program.Start();
  {
    // Both lacks last until the end of the block, but the boxes they raised stay and are answered
    // one after the other below.
    const ScopedValue noSound(SoundDevice, nullptr);
    const ScopedValue noStencil(HasStencil, false);
    ShowDeviceWarnings();
  }
  EXPECT_EQ(program.BoxText(), LanguageTexts.StencilBufferProblem);
  program.Confirm();
  EXPECT_EQ(program.BoxText(), LanguageTexts.DirectSoundProblem);
  program.Restart();
  EXPECT_EQ(program.BoxText(), "");
  // Both must be off. This is also why the restart stays silent.
  EXPECT_FALSE(CurrentSettings.shadow || CurrentSettings.trainSound);
}

TEST_F(SettingsTest, TheSimulationPanelSetsTheSimulationAndRemembersTheLastSpeed) {
  program.Start();
  program.Tap(Key::Numpad3);
  EXPECT_EQ(CurrentSimulation.rememberedSpeed, 1);
  program.Enter(ModeId::SimulationSetting);
  program.Frame();
  // The remembered speed 1 is shown as 10 x. The cast to a reference throws if the caption belongs
  // to another kind of control.
  EXPECT_TRUE(dynamic_cast<CRadioButton&>(*program.Find("10 x")).selected);
  for (const char* caption : {"Paused", "1 min", "Night", "Autumn"}) program.Click(caption);
  program.Click(LanguageTexts.ManualControl);

  EXPECT_EQ(CurrentSimulation.GetSpeedFactor(), 0);
  // Pausing sets the factor to 0 but keeps the speed to return to.
  EXPECT_EQ(CurrentSimulation.rememberedSpeed, 3);
  // A day has 24 * 60 = 1440 minutes, so a day that passes in one minute runs 1440 times as fast.
  EXPECT_EQ(CurrentSimulation.GetTimeScale(), 1440);
  EXPECT_EQ(CurrentSimulation.dayAndNight, 2);
  EXPECT_EQ(CurrentSimulation.season, 3);
  EXPECT_TRUE(CurrentSimulation.manualControl && !CurrentSimulation.ignoreAcceleration);

  program.Click(program.All<CWindow>().front()->closeBox);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
}

TEST_F(SettingsTest, EveryCaptionFitsItsControl) {
  constexpr int kMarkWidth = 20;
  for (const Point size : {Point{640, 480}, Point{1024, 768}}) {
    program.screenSize = size;
    program.Start();
    for (const ModeId id : {ModeId::SimulationSetting, ModeId::File, ModeId::Video, ModeId::Configuration}) {
      program.Enter(id);
      program.Frame(15);
      program.Picture(Format("%s %d", LanguageTexts.*TextsOf(id).name, size.x));
      for (CControl* const control : program.Controls()) {
        const bool marked = dynamic_cast<CCheckBox*>(control) || dynamic_cast<CRadioButton*>(control);
        // The mark of a check box or radio button takes room beside the words: a caption 100
        // pixels wide needs a control of 120.
        const int needed = TextCache().Get(control->caption).Width() + (marked ? kMarkWidth : 0);
        EXPECT_TRUE(control->caption.empty() || needed <= control->w) << control->caption;
      }
    }
    OpenSecondPage();
    program.Picture(Format("Second page %d", size.x));
  }
}

}  // namespace
}  // namespace maravel
