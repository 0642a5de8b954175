// The installed program, from its start to its exit status.

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "foundation/core/format.h"
#include "platform/system/clock.h"
#include "support/offscreen_device.h"
#include "support/virtual_desktop.h"

namespace maravel {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;

// Starts the installed program as a child process, mostly on a virtual desktop, and judges it from
// outside: by its window, its screenshots, its log, its settings file, its error output and its
// exit status. The program runs on its own clock, so the tests wait for its window or poll with
// Eventually before they act on it. Closing the window, a key or a signal then ends the run, and
// Wait gives the status. A new installation in each test keeps logs and settings apart.
constexpr std::size_t npos = std::string::npos;

// Pixels of the sample's fields and woods.
long Grass(const Image& screen) {
  // The margin of 20 over blue leaves out greys: (90, 120, 80) counts, while (120, 125, 110) does
  // not.
  return std::ranges::count_if(screen.pixels, [](Color pixel) {
    return GreenOf(pixel) > RedOf(pixel) && GreenOf(pixel) > BlueOf(pixel) + 20;
  });
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(StartUp, OpensItsWindowLogsItsStepsAndQuitsWhenClosed) {
  const VirtualDesktop desktop;
  const InstalledProgram program;
  ChildProcess run = program.Start({"-win", "-dbf"});
  const std::string window = desktop.AwaitWindow(run.Id());
  EXPECT_EQ(desktop.Do({"getwindowname", window}), "Maravel II");

  desktop.CloseActiveWindow();
  EXPECT_EQ(run.Wait(), 0) << run.Errors();
  // The pattern checks the order as well as the steps: the display comes up before input and
  // sound, and is freed after input.
  EXPECT_THAT(program.Read("debug.txt"),
              ContainsRegex("InitDirect3D.*ウインドウ化 = ON.*1024 x 768.*InitDirectInput.*InitDirectSound.*"
                            "FreeInput.*FreeDirect3D"));
}

TEST(StartUp, ShowsTheLayoutAndQuitsByItsOwnKeys) {
  const VirtualDesktop desktop({1100, 850});
  const InstalledProgram program;
  ChildProcess run = program.Start();
  desktop.AwaitWindow(run.Id());
  const auto grass = [&] { return Grass(desktop.Screenshot()); };
  // The desktop has 935,000 pixels, so much is about a ninth of it. The wide gap between the two
  // limits keeps a partly drawn screen from passing for either state.
  constexpr int kMuch = 100'000, kLittle = 5'000;
  ASSERT_TRUE(Eventually([&] { return grass() > kMuch; }));
  SaveImage("desktop", desktop.Screenshot());

  // The program is already running, so the file read at the end can only be one that it wrote
  // itself.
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

// The commonest laptop screen, bare and with a panel along its bottom: the window of every resolution that
// the settings offer lies whole in the room that the panel leaves, the largest of the frame's shape that
// fits there, and the resolution that was chosen is what the settings keep.
class LaptopDesktop : public testing::TestWithParam<int> {};

TEST_P(LaptopDesktop, TheWindowOfEveryResolutionLiesOnItAndTheChoiceIsKept) {
  const int panel = GetParam();
  const VirtualDesktop desktop({1366, 768}, panel);
  const Rect room = desktop.WorkArea();
  ASSERT_EQ(room.height, 768 - panel);
  const InstalledProgram program;
  const std::string stock = program.Read("Config.txt");
  // The replacement below relies on this line being there: if find gave npos, replace would throw.
  ASSERT_THAT(stock, AllOf(HasSubstr("FullScreen = no;"), HasSubstr("Resolution = 1024, 768;")));
  for (const Point size : {Point{640, 480}, {800, 600}, {1024, 768}, {1280, 960}}) {
    const std::string chosen = Format("Resolution = %d, %d;", size.x, size.y);
    const std::string name = Format("%d x %d with a panel of %d", size.x, size.y, panel);
    std::string config = stock;
    const std::string_view given = "Resolution = 1024, 768;";
    program.Write("Config.txt", config.replace(config.find(given), given.size(), chosen));
    // Otherwise the wait for InitDirectInput could be met at once by the log of the run before.
    RemoveFile(program / "debug.txt");
    ChildProcess run = program.Start({"-dbf"});
    const std::string window = desktop.AwaitWindow(run.Id());
    // The window takes its last size once the window manager has told of its frame.
    ASSERT_TRUE(Eventually([&] { return program.Read("debug.txt").find("InitDirectInput") != npos; }));
    Rect framed = desktop.FramedArea(window);
    // Waits until ten readings in a row, 50 ms apart, agree. The exchange stores the new reading
    // and yields the old one for the comparison, and a change starts the count again.
    for (int same = 0; same < 10; ++same) {
      SleepMilliseconds(50);
      if (const Rect now = desktop.FramedArea(window); now != std::exchange(framed, now)) same = 0;
    }
    Image screen;
    // The lambda keeps each screenshot that it tests, so the image saved below is the very one
    // that passed, or the last that failed.
    EXPECT_TRUE(Eventually([&] { return Grass(screen = desktop.Screenshot()) > 20'000; })) << name;
    SaveImage(name, screen);

    EXPECT_TRUE(framed.x >= room.x && framed.y >= room.y && framed.Right() <= room.Right() &&
                framed.Bottom() <= room.Bottom())
        << name << ": the window with its frame at (" << framed.x << ", " << framed.y << "), " << framed.width
        << " x " << framed.height;
    const Rect inside = desktop.WindowArea(window);
    // What the frame adds to the height decides. With a panel of 40 the room is 728 high, so 800 x
    // 600 fits under a frame of up to 128, while 1024 x 768 cannot fit even without a panel once
    // the frame takes a single row. Width need not be asked: all sizes are 4:3, and 1280 is less
    // than 1366.
    const bool fits = size.y + framed.height - inside.height <= room.height;
    if (fits) {
      EXPECT_EQ(Point(inside.width, inside.height), size) << name;
    } else {
      EXPECT_EQ(framed.height, room.height) << name << ": the window could be larger";
      // The tolerance is one pixel of width. At a height of 700 the exact width is 933.3, and 933
      // gives a ratio off by 0.0005 where 0.0014 is allowed.
      EXPECT_NEAR(1.0 * inside.width / inside.height, 1.0 * size.x / size.y, 1.0 / inside.height) << name;
    }
    const std::string log = program.Read("debug.txt");
    // The log mentions the resolution just when the window had to be made smaller than it.
    EXPECT_EQ(Occurrences(log, Format("Resolution %d x %d: ", size.x, size.y)), fits ? 0 : 1) << log;

    desktop.CloseActiveWindow();
    EXPECT_EQ(run.Wait(), 0) << run.Errors();
    EXPECT_THAT(program.Read("Config.txt"), HasSubstr(chosen)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(, LaptopDesktop, testing::Values(0, 40),
                         [](const testing::TestParamInfo<int>& panel) {
                           // Test names must be unique within a suite, so a second panel height in
                           // the list would need a name of its own here.
                           return panel.param == 0 ? std::string("Bare") : "WithAPanel";
                         });

TEST(StartUp, ASecondInstanceLeavesTheFirstAloneAndACrashFreesTheLock) {
  const VirtualDesktop desktop;
  const InstalledProgram program;
  ChildProcess first = program.Start({"-win", "-dbf"});
  desktop.AwaitWindow(first.Id());

  ChildProcess second = program.Start({"-dbf"});
  EXPECT_EQ(second.Wait(), 1);
  EXPECT_THAT(second.Errors(), HasSubstr("このプログラムは既に起動しています."));
  EXPECT_TRUE(first.IsRunning());
  // The second instance was also told to log, so this shows that it gave up before it replaced the
  // first one's log.
  EXPECT_THAT(program.Read("debug.txt"), HasSubstr("InitDirect3D"));

  // SIGKILL cannot be caught, so the first instance has no chance to release its lock; the third
  // can start only if the lock goes with the process.
  first.Signal(SIGKILL);
  first.Wait();
  ChildProcess third = program.Start();
  desktop.AwaitWindow(third.Id());
  third.Signal(SIGTERM);
  EXPECT_EQ(third.Wait(), 0) << third.Errors();
}

TEST(StartUp, RefusesToRunInvisibly) {
  // This changes the environment of the whole test process, so the variables stay unset for later
  // tests in it unless something sets them again.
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
