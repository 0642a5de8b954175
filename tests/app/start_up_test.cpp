// From the loading screen to the first frame, and the ways in which the program ends.

#include <gmock/gmock.h>

#include "app/loading_screen.h"
#include "foundation/core/command_line.h"
#include "foundation/data/language.h"
#include "foundation/device/frame_timer.h"
#include "foundation/device/main_window.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/surface_plugin.h"
#include "shell/selected_plugins.h"
#include "support/observers.h"
#include "support/program.h"
#include "ui/modal_queue.h"
#include "ui/window.h"

namespace maravel {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Starts the program in directories that have been changed or damaged and checks what comes up:
// the plugins in use, a box, a fatal message or a plain exit. A test spoils files before Start and
// reads the current plugins, the mode or the directory afterwards. Config.txt carries choices from
// one run to the next within a rig, while global state such as LanguageTexts belongs to the
// process and outlives a rig. Text to be replaced must occur in its file, or the replacement
// throws.
void Replace(const TemporaryDirectory& directory, const Path& file, const std::string& from,
             const std::string& to) {
  std::string text = directory.Read(file);
  directory.Write(file, text.replace(text.find(from), from.size(), to));
}

// The kind must have a current plugin, as the pointer is followed unchecked; a kind that may have
// none is compared with nullptr instead.
std::string CurrentName(PluginKind kind) { return GetCurrentPlugin(kind)->DirectoryName(); }

TEST(LoadingScreen, PlaysTheOpeningOnceAndThenFillsItsBar) {
  const OffscreenDevice device;
  const ScopedValue stock(ProgramDirectory, DataDirectory());
  // Counts the pixels of one row across the bar that are more blue than red, which tells the
  // filled part from the rest without fixing its exact colours.
  const auto barWidth = [] {
    const Image frame = ReadFrame();
    int width = 0;
    for (int x = 0; x < frame.width; ++x) width += BlueOf(frame.At(x, 436)) > RedOf(frame.At(x, 436));
    return width;
  };
  LoadingScreen screen(15);
  const std::uint32_t before = FrameTimer.FrameCount();

  screen.LoadingScreenFrame("Rail");
  // The first call draws the whole opening, 31 frames. Later calls draw one each, so seven more
  // bring the count to 38, and the bar starts to grow only with them.
  EXPECT_EQ(FrameTimer.FrameCount() - before, 31u);
  EXPECT_EQ(barWidth(), 0);

  for (int stage = 1; stage <= 7; ++stage) screen.LoadingScreenFrame("Train");
  SaveFrame("loading");
  EXPECT_EQ(FrameTimer.FrameCount() - before, 38u);
  EXPECT_EQ(barWidth(), 62);

  // A close request that arrives while loading must not be used up by the loading screen, or the
  // program would go on running after it.
  script::CloseWindow();
  screen.LoadingScreenFrame("Layout");
  EXPECT_FALSE(PumpMessages()) << "The run loop must still hear of it.";
}

TEST(StartUp, TakesTheConfiguredPluginsOrTheirStandIns) {
  ProgramRig program;
  // A second surface is needed for the last part, where the default one is removed.
  fs::copy(program.directory / "Surface/Default", program.directory / "Surface/Alps");
  program.Start();
  for (const PluginKind kind : {PluginKind::Rail, PluginKind::Train, PluginKind::Struct, PluginKind::Skin}) {
    EXPECT_EQ(CurrentName(kind), DefaultPluginNames()[static_cast<int>(kind)]);
  }
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  SetCurrentPlugin(PluginKind::Struct, PluginsOf(PluginKind::Struct).Find("Church"));
  SetCurrentPlugin(PluginKind::Surface, PluginsOf(PluginKind::Surface).Find("Alps"));
  program.Quit();

  // The rail named in the file no longer exists, and the ties are gone altogether. The first falls
  // back to its default and the second to no plugin at all, while the saved Church is still found.
  Replace(program.directory, "Config.txt", "\"Basic_Narrow\"", "\"Sold\"");
  fs::remove_all(program.directory / "Tie");
  program.Start();
  EXPECT_EQ(CurrentName(PluginKind::Struct), "Church");
  EXPECT_EQ(CurrentName(PluginKind::Rail), "Basic_Narrow");
  EXPECT_EQ(CurrentTiePlugin, nullptr);
  // Alps was the current surface when the program quit, yet the new scene takes Default as long as
  // it is there.
  EXPECT_EQ(CurrentScene->SurfacePlugin()->DirectoryName(), "Default");
  program.Kill();

  fs::remove_all(program.directory / "Surface/Default");
  program.Start();
  // With Default gone, a remaining surface stands in rather than the start failing.
  EXPECT_EQ(CurrentScene->SurfacePlugin()->DirectoryName(), "Alps");
}

TEST(StartUp, CannotDoWithoutAGroundASkyOrASkin) {
  const std::pair<Path, TextKey> cases[] = {{"Surface", &LanguageTable::NoSurfaceAvailable},
                                            {"Env", &LanguageTable::NoEnvAvailable},
                                            {"Skin", &LanguageTable::NoSkinAvailable}};
  for (const auto& [type, complaint] : cases) {
    // A fresh rig for each case, so that just one kind is missing at a time.
    ProgramRig program;
    fs::remove_all(program.directory / type);
    RemoveFile(program.directory / "Config.txt");
    EXPECT_THAT(FatalMessageOf([&] { program.Start(); }), HasSubstr(LanguageTexts.*complaint));
    // A start that fails must not leave a settings file behind.
    EXPECT_FALSE(FileExists(program.directory / "Config.txt"));
  }
}

// Its texts are what is missing, so the box is in English; the program then starts without them.
TEST(StartUp, SaysWhyLanguageTxtCannotBeUsed) {
  // Drops everything before the Language block, which leaves a file whose words are intact but
  // whose header is missing.
  const auto cutHeader = [](std::string text) { return text.erase(0, text.find("Language{")); };
  // The reasons are spelled out here rather than taken from LanguageTexts, which holds no words in
  // these cases. The oversized file is 5 << 20 bytes, 5 MB against the limit of 4.
  const struct {
    const char* name;
    std::function<void(const TemporaryDirectory&)> spoil;
    std::string reason;
  } cases[] = {
      {"removed", [](auto& directory) { RemoveFile(directory / "Language.txt"); }, "There is no such file."},
      {"empty", [](auto& directory) { directory.Write("Language.txt", ""); }, "The file is empty."},
      {"too large", [](auto& directory) { fs::resize_file(directory / "Language.txt", 5 << 20); },
       "The file takes 5 MB, and Language.txt may take at most 4 MB."},
      {"a directory",
       [](auto& directory) {
         RemoveFile(directory / "Language.txt");
         fs::create_directory(directory / "Language.txt");
       },
       "It is a directory, not a file."},
      {"headless",
       [&](auto& directory) { directory.Write("Language.txt", cutHeader(directory.Read("Language.txt"))); },
       "It does not begin with a DatafileHeader block, as every data file must."},
      {"marked",
       [](auto& directory) {
         directory.Write("Language.txt", "\xEF\xBB\xBF" + directory.Read("Language.txt"));
       },
       "This file is saved as UTF-8; save it as Shift-JIS (code page 932)."},
  };
  for (const auto& [name, spoil, reason] : cases) {
    SCOPED_TRACE(name);
    ProgramRig program;
    spoil(program.directory);
    const std::string expected =
        "Language.txt cannot be used, so buttons and messages have no words.\n" + reason;
    testing::internal::CaptureStderr();
    program.Start({"-dbf"});
    // The same words must reach standard error, debug.txt and the box, so that the reason can be
    // found even where no box is seen.
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(expected));
    EXPECT_THAT(program.directory.Read("debug.txt"), HasSubstr(expected));
    ASSERT_EQ(program.BoxText(), expected);
    EXPECT_EQ(CurrentModalBox()->caption, "Language.txt");
    // Proves that the texts really are empty and were not left over from an earlier start in this
    // process.
    EXPECT_EQ(LanguageTexts.QuitCfmMessage, "");
    program.Picture(std::string("Language.txt ") + name);
    program.Confirm();
    EXPECT_EQ(program.BoxText(), "");
    EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  }
}

// The words that the readers' messages are made of are a text of the file too, so they have English
// presets for a fault that comes before them.
TEST(StartUp, AFaultInLanguageTxtIsToldInFull) {
  const std::string expectedHere = "Syntax error: %s is expected here; %s stands in its place";
  const struct {
    std::string from, to, line, message;
  } cases[] = {
      {"\tEditTrain = \"Make up trains\";\n", "", "Line 117",
       Format(expectedHere, "EditTrain", "EditTrainModeExp")},
      {"\tConfiguration = \"Settings\";\n",
       "\tConfiguration = \"Settings\";\n\tConfiguration = \"Settings\";\n", "Line 68",
       Format(expectedHere, "ConfigurationModeExp", "Configuration")},
      {"\tBack_A", "\tNoSuchKeyHere = \"\";\n\tBack_A", "Line 38",
       Format(expectedHere, "Back_A", "NoSuchKeyHere")},
      {"Quit = \"Quit\"", std::string("Quit = \"Qu\0it\"", 13), "Line 250",
       "Syntax error: A NUL byte stands here, and no data file may hold one"},
  };
  for (const auto& [from, to, line, message] : cases) {
    SCOPED_TRACE(message);
    ProgramRig program;
    Replace(program.directory, "Language.txt", from, to);
    // Earlier starts in this process have loaded real texts. Without the reset, the message could
    // be made from those and the English presets would go untested.
    LanguageTexts = {};  // As in a program that has just started.
    const std::string fatal = FatalMessageOf([&] { program.Start(); });
    EXPECT_THAT(fatal, testing::StartsWith("Language.txt <Language>\n" + line + "\n"));
    EXPECT_THAT(fatal, testing::EndsWith("\n" + message));
  }
}

TEST(StartUp, TheViewerKnowsAPluginByTheNameOfItsFile) {
  ProgramRig program;
  RemoveFile(program.directory / "Config.txt");
  const TemporaryDirectory elsewhere;
  fs::copy(DataDirectory() / "Rail/Basic_Narrow", elsewhere.Root());
  // The name in capitals must still be recognised as that of a rail plugin.
  fs::rename(elsewhere / "Rail2.txt", elsewhere / "RAIL2.TXT");
  // The same contents under another name: the program is to refuse it, which shows that the name
  // decides and not the text inside.
  fs::copy(elsewhere / "RAIL2.TXT", elsewhere / "Rail.txt");

  EXPECT_EQ(FatalMessageOf([&] { program.Start({elsewhere / "Rail.txt"}); }),
            LanguageTexts.InvalidPluginType + ": Rail.txt");
  // This name does stand for a plugin type, so the complaint is about the missing file instead.
  EXPECT_EQ(FatalMessageOf([&] { program.Start({elsewhere / "Struct2.txt"}); }),
            LanguageTexts.NoSuchFile + ": " + PathText(elsewhere / "Struct2.txt"));

  program.Start({elsewhere / "RAIL2.TXT"});
  EXPECT_TRUE(IsCurrentMode(ModeId::SelectRail));
  EXPECT_EQ(GetCurrentPlugin(PluginKind::Rail)->Directory(), elsewhere.Root());
  // The viewer loads the one plugin it was given: no ties are listed and there is no layout.
  EXPECT_TRUE(PluginsOf(PluginKind::Tie).Plugins().empty());
  EXPECT_EQ(CurrentLayout, nullptr);
  // There is no neutral screen to go back to here, so Esc ends the program, and the run writes no
  // settings.
  program.Tap(Key::Escape);
  EXPECT_FALSE(program.IsRunning());
  EXPECT_FALSE(FileExists(program.directory / "Config.txt"));
}

TEST(Quitting, AsksFirstUnlessItIsAltF4AndWritesTheSettings) {
  ProgramRig program;
  RemoveFile(program.directory / "Config.txt");
  program.Start();
  program.Enter(ModeId::Quit);
  EXPECT_EQ(program.BoxText(), LanguageTexts.QuitCfmMessage);
  program.Picture("quit");
  program.Decline();
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));

  program.Enter(ModeId::Quit);
  program.Confirm();
  EXPECT_FALSE(program.IsRunning());
  // RemoveFile returning true shows that quitting wrote the file, and removing it lets the check
  // after Alt+F4 prove the same for the second way out.
  EXPECT_TRUE(RemoveFile(program.directory / "Config.txt"));

  program.Start();
  // No box is answered here, so the program must end on the keys alone.
  program.Tap(Key::LeftAlt, Key::F4);
  EXPECT_FALSE(program.IsRunning());
  EXPECT_TRUE(FileExists(program.directory / "Config.txt"));
}

}  // namespace
}  // namespace maravel
