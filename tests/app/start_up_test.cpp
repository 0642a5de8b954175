// From the loading screen to the first frame, and the ways in which the program ends.

#include <gmock/gmock.h>

#include "app/loading_screen.h"
#include "foundation/core/command_line.h"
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

namespace maravel {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

void Replace(const TemporaryDirectory& directory, const Path& file, const std::string& from,
             const std::string& to) {
  std::string text = directory.Read(file);
  directory.Write(file, text.replace(text.find(from), from.size(), to));
}

std::string CurrentName(PluginKind kind) { return GetCurrentPlugin(kind)->DirectoryName(); }

TEST(LoadingScreen, PlaysTheOpeningOnceAndThenFillsItsBar) {
  const OffscreenDevice device;
  const ScopedValue stock(ProgramDirectory, DataDirectory());
  const auto barWidth = [] {
    const Image frame = ReadFrame();
    int width = 0;
    for (int x = 0; x < frame.width; ++x) width += BlueOf(frame.At(x, 436)) > RedOf(frame.At(x, 436));
    return width;
  };
  LoadingScreen screen(15);
  const std::uint32_t before = FrameTimer.FrameCount();

  screen.LoadingScreenFrame("Rail");
  EXPECT_EQ(FrameTimer.FrameCount() - before, 31u);
  EXPECT_EQ(barWidth(), 0);

  for (int stage = 1; stage <= 7; ++stage) screen.LoadingScreenFrame("Train");
  SaveFrame("loading");
  EXPECT_EQ(FrameTimer.FrameCount() - before, 38u);
  EXPECT_EQ(barWidth(), 62);

  script::CloseWindow();
  screen.LoadingScreenFrame("Layout");
  EXPECT_FALSE(PumpMessages()) << "The run loop must still hear of it.";
}

TEST(StartUp, TakesTheConfiguredPluginsOrTheirStandIns) {
  ProgramRig program;
  fs::copy(program.directory / "Surface/Default", program.directory / "Surface/Alps");
  program.Start();
  for (const PluginKind kind : {PluginKind::Rail, PluginKind::Train, PluginKind::Struct, PluginKind::Skin}) {
    EXPECT_EQ(CurrentName(kind), DefaultPluginNames()[static_cast<int>(kind)]);
  }
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  SetCurrentPlugin(PluginKind::Struct, PluginsOf(PluginKind::Struct).Find("Church"));
  SetCurrentPlugin(PluginKind::Surface, PluginsOf(PluginKind::Surface).Find("Alps"));
  program.Quit();

  Replace(program.directory, "Config.txt", "\"Basic_Narrow\"", "\"Sold\"");
  fs::remove_all(program.directory / "Tie");
  program.Start();
  EXPECT_EQ(CurrentName(PluginKind::Struct), "Church");
  EXPECT_EQ(CurrentName(PluginKind::Rail), "Basic_Narrow");
  EXPECT_EQ(CurrentTiePlugin, nullptr);
  EXPECT_EQ(CurrentScene->SurfacePlugin()->DirectoryName(), "Default");
  program.Kill();

  fs::remove_all(program.directory / "Surface/Default");
  program.Start();
  EXPECT_EQ(CurrentScene->SurfacePlugin()->DirectoryName(), "Alps");
}

TEST(StartUp, CannotDoWithoutAGroundASkyOrASkin) {
  const std::pair<Path, TextKey> cases[] = {{"Surface", &LanguageTable::NoSurfaceAvailable},
                                            {"Env", &LanguageTable::NoEnvAvailable},
                                            {"Skin", &LanguageTable::NoSkinAvailable}};
  for (const auto& [type, complaint] : cases) {
    ProgramRig program;
    fs::remove_all(program.directory / type);
    RemoveFile(program.directory / "Config.txt");
    EXPECT_THAT(FatalMessageOf([&] { program.Start(); }), HasSubstr(LanguageTexts.*complaint));
    EXPECT_FALSE(FileExists(program.directory / "Config.txt"));
  }
}

TEST(StartUp, TheViewerKnowsAPluginByTheNameOfItsFile) {
  ProgramRig program;
  RemoveFile(program.directory / "Config.txt");
  const TemporaryDirectory elsewhere;
  fs::copy(DataDirectory() / "Rail/Basic_Narrow", elsewhere.Root());
  fs::rename(elsewhere / "Rail2.txt", elsewhere / "RAIL2.TXT");
  fs::copy(elsewhere / "RAIL2.TXT", elsewhere / "Rail.txt");

  EXPECT_EQ(FatalMessageOf([&] { program.Start({elsewhere / "Rail.txt"}); }),
            LanguageTexts.InvalidPluginType + ": Rail.txt");
  EXPECT_EQ(FatalMessageOf([&] { program.Start({elsewhere / "Struct2.txt"}); }),
            LanguageTexts.NoSuchFile + ": " + PathText(elsewhere / "Struct2.txt"));

  program.Start({elsewhere / "RAIL2.TXT"});
  EXPECT_TRUE(IsCurrentMode(ModeId::SelectRail));
  EXPECT_EQ(GetCurrentPlugin(PluginKind::Rail)->Directory(), elsewhere.Root());
  EXPECT_TRUE(PluginsOf(PluginKind::Tie).Plugins().empty());
  EXPECT_EQ(CurrentLayout, nullptr);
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
  EXPECT_TRUE(RemoveFile(program.directory / "Config.txt"));

  program.Start();
  program.Tap(Key::LeftAlt, Key::F4);
  EXPECT_FALSE(program.IsRunning());
  EXPECT_TRUE(FileExists(program.directory / "Config.txt"));
}

}  // namespace
}  // namespace maravel
