// The installed program, from its start to its exit status.

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "support/offscreen_device.h"
#include "support/virtual_desktop.h"

namespace maravel {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

TEST(StartUp, OpensItsWindowLogsItsStepsAndQuitsWhenClosed) {
  const VirtualDesktop desktop;
  const InstalledProgram program;
  ChildProcess run = program.Start({"-win", "-dbf"});
  const std::string window = desktop.AwaitWindow(run.Id());
  EXPECT_EQ(desktop.Do({"getwindowname", window}), "Maravel II");

  desktop.CloseActiveWindow();
  EXPECT_EQ(run.Wait(), 0) << run.Errors();
  EXPECT_THAT(program.Read("debug.txt"),
              ContainsRegex("InitDirect3D.*ウインドウ化 = ON.*1024 x 768.*InitDirectInput.*InitDirectSound.*"
                            "FreeInput.*FreeDirect3D"));
}

TEST(StartUp, ShowsTheLayoutAndQuitsByItsOwnKeys) {
  const VirtualDesktop desktop({1100, 850});
  const InstalledProgram program;
  ChildProcess run = program.Start();
  desktop.AwaitWindow(run.Id());
  const auto grass = [&] {
    return std::ranges::count_if(desktop.Screenshot().pixels, [](Color pixel) {
      return GreenOf(pixel) > RedOf(pixel) && GreenOf(pixel) > BlueOf(pixel) + 20;
    });
  };
  constexpr int kMuch = 100'000, kLittle = 5'000;
  ASSERT_TRUE(Eventually([&] { return grass() > kMuch; }));
  SaveImage("desktop", desktop.Screenshot());

  RemoveFile(program / "Config.txt");
  desktop.Do({"key", "F6"});
  ASSERT_TRUE(Eventually([&] {
    desktop.Do({"key", "5"});  // In the frame of F6 it is lost, and once the question is open, ignored.
    return grass() < kLittle;
  }));
  desktop.Do({"key", "y"});
  EXPECT_EQ(run.Wait(), 0) << run.Errors();
  EXPECT_THAT(program.Read("Config.txt"), HasSubstr("Resolution = 1024, 768;"));
}

TEST(StartUp, ASecondInstanceLeavesTheFirstAloneAndACrashFreesTheLock) {
  const VirtualDesktop desktop;
  const InstalledProgram program;
  ChildProcess first = program.Start({"-win", "-dbf"});
  desktop.AwaitWindow(first.Id());

  ChildProcess second = program.Start({"-dbf"});
  EXPECT_EQ(second.Wait(), 1);
  EXPECT_THAT(second.Errors(), HasSubstr("このプログラムは既に起動しています."));
  EXPECT_TRUE(first.IsRunning());
  EXPECT_THAT(program.Read("debug.txt"), HasSubstr("InitDirect3D"));

  first.Signal(SIGKILL);
  first.Wait();
  ChildProcess third = program.Start();
  desktop.AwaitWindow(third.Id());
  third.Signal(SIGTERM);
  EXPECT_EQ(third.Wait(), 0) << third.Errors();
}

TEST(StartUp, RefusesToRunInvisibly) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  const InstalledProgram program;
  ChildProcess run = program.Start();
  EXPECT_EQ(run.Wait(), 1);
  EXPECT_THAT(run.Errors(), HasSubstr("There is no display"));
}

TEST(StartUp, ABrokenLanguageFileIsNamedWithItsLine) {
  const InstalledProgram program;
  std::string language = program.Read("Language.txt");
  const std::size_t fault = language.find("CannotOpenFile");
  program.Write("Language.txt", language.insert(fault, "?"));
  const auto line = 1 + std::count(language.begin(), language.begin() + fault, '\n');

  ChildProcess run = program.Start();
  EXPECT_EQ(run.Wait(), 1);
  EXPECT_THAT(run.Errors(), ContainsRegex("Language.txt.*" + std::to_string(line) + ".*CannotOpenFile"));
}

}  // namespace
}  // namespace maravel
