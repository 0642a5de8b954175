// The window and its input against a real X server.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "foundation/core/settings.h"
#include "foundation/device/device.h"
#include "foundation/device/main_window.h"
#include "foundation/device/text_input.h"
#include "foundation/draw/immediate.h"
#include "platform/system/clock.h"
#include "platform/system/code_page.h"
#include "platform/window/desktop_window.h"
#include "support/command.h"
#include "support/offscreen_device.h"
#include "support/scripted_input.h"
#include "support/virtual_desktop.h"

namespace maravel {
namespace {

// The children of this process that run its own program rather than another's.
std::vector<int> CopiesOfThisProcess() {
  namespace fs = std::filesystem;
  std::vector<int> copies;
  const fs::path self = fs::read_symlink("/proc/self/exe");
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code error;
    if (fs::read_symlink(entry.path() / "exe", error) != self || error) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // "pid (name) state ppid ...": the name may hold blanks and parentheses of its own.
    std::istringstream after(line.substr(line.rfind(')') + 1));
    std::string state;
    int parent = 0;
    if (after >> state >> parent && parent == getpid()) copies.push_back(std::stoi(name));
  }
  return copies;
}

class DesktopTest : public testing::Test {
 protected:
  ~DesktopTest() override {
    FreeInput();
    FreeDirect3D();
    DestroyMainWindow();
  }

  void Open(bool fullScreen) {
    CurrentSettings.fullScreen = fullScreen;
    ScreenWidth = 400;
    ScreenHeight = 300;
    ASSERT_TRUE(CreateMainWindow() && InitDirect3D() && InitDirectInput());
    desktop_.AwaitWindow(getpid());
    ASSERT_TRUE(Sends({"key", "F9"}, [] { return IsKeyPressed(Key::F9); }));
  }

  static bool InSomeFrame(const std::function<bool()>& condition) {
    return Eventually([&] { return script::Deliver() && condition(); });
  }

  bool Sends(const std::vector<std::string>& action, const std::function<bool()>& effect) {
    desktop_.Do(action);
    return InSomeFrame(effect);
  }

  // The first movement of a captured mouse only tells the desktop where it is.
  bool MovesBy(Point onDesktop, Point inFrame) {
    desktop_.Do({"mousemove_relative", "2", "2"});
    EXPECT_TRUE(Sends({"key", "F8"}, [] { return IsKeyPressed(Key::F8); }));
    SetMousePos({});
    return Sends({"mousemove_relative", "--", std::to_string(onDesktop.x), std::to_string(onDesktop.y)},
                 [&] { return GetMousePos() == inFrame; });
  }

  VirtualDesktop desktop_{{1000, 600}};
};

TEST_F(DesktopTest, KeysButtonsAndTextArrive) {
  ASSERT_NO_FATAL_FAILURE(Open(false));
  EXPECT_TRUE(Sends({"key", "Delete"}, [] { return IsKeyPressed(Key::Delete); }));
  EXPECT_TRUE(Sends({"key", "KP_Enter"}, [] { return IsKeyPressed(Key::NumpadEnter); }));
  EXPECT_TRUE(MovesBy({30, -20}, {30, -20}));
  EXPECT_TRUE(Sends({"click", "3"}, [] { return IsButtonPressed(MouseButton::Right); }));
  EXPECT_TRUE(Sends({"click", "2"}, [] { return IsButtonPressed(MouseButton::Middle); }));
  EXPECT_TRUE(Sends({"click", "4"}, [] { return GetMouseWheel() == 120; }));

  BeginTextInput();
  std::string typed;
  EXPECT_TRUE(Sends({"type", "Up 7?"}, [&] {
    while (const int code = PopTypedChar()) typed += static_cast<char>(code);
    return typed == "Up 7?";
  })) << typed;
}

TEST_F(DesktopTest, SharesJapaneseThroughTheClipboard) {
  ASSERT_NO_FATAL_FAILURE(Open(false));
  SetClipboardText("時刻表"_cp932);
  // A reader can reach the X server before our claim to the clipboard does, and then finds it empty.
  std::string pasted;
  EXPECT_TRUE(Eventually([&] {
    ChildProcess reader({"xclip", "-selection", "clipboard", "-out"});
    InSomeFrame([&] { return !reader.IsRunning(); });
    pasted = reader.Output();
    return !pasted.empty();
  }));
  EXPECT_EQ(pasted, "時刻表");

  const TemporaryDirectory directory;
  const ChildProcess writer({"xclip", "-selection", "clipboard", "-quiet", directory.Write("text", "駅 1")});
  EXPECT_TRUE(InSomeFrame([] { return GetClipboardText() == "駅 1"_cp932; }));
}

TEST_F(DesktopTest, FullScreenScalesTheFrameAndTheMouse) {
  constexpr Color kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
  ASSERT_NO_FATAL_FAILURE(Open(true));
  Image screen;
  const bool doubled = InSomeFrame([&] {
    BeginFrame(kBlue);
    FillRect2D(0, 0, 50, 20, kRed);
    EndFrame();
    screen = desktop_.Screenshot();
    return CountPixels(screen, kRed) == 100 * 40;
  });
  SaveImage("full_screen", screen);
  ASSERT_TRUE(doubled);
  EXPECT_EQ(screen.At(100, 0), kRed);
  EXPECT_EQ(screen.At(899, 599), kBlue);
  EXPECT_EQ(CountPixels(screen, kBlack), 2 * 100 * 600);
  EXPECT_TRUE(MovesBy({-60, 20}, {-30, 10}));
}

// Full screen scales the frame to the desktop's mode. A window that the desktop cannot hold whole, with its
// title bar and borders, becomes the largest of the frame's shape that it can hold, and the frame is scaled
// down into it; the settings keep the size that was chosen.
TEST_F(DesktopTest, AWindowTooLargeForTheDesktopShrinksAndTheFrameKeepsItsSize) {
  struct Case {
    bool fullScreen;
    Point asked;
    bool shrinks;
  };
  for (const Case& c : {Case{true, {1200, 500}, false}, Case{false, {1200, 500}, true},
                        Case{false, {1000, 600}, true}, Case{false, {900, 500}, false}}) {
    CurrentSettings.fullScreen = c.fullScreen;
    CurrentSettings.screenWidth = ScreenWidth = c.asked.x;
    CurrentSettings.screenHeight = ScreenHeight = c.asked.y;
    ASSERT_TRUE(CreateMainWindow() && InitDirect3D());
    EXPECT_EQ(Point(ClientWidth, ClientHeight), c.asked);
    EXPECT_EQ(Point(CurrentSettings.screenWidth, CurrentSettings.screenHeight), c.asked);
    EXPECT_EQ(Device->ReadPixels().width, c.asked.x);
    if (!c.fullScreen) {
      const Point window = MainWindow->WindowSize(), room = MainWindow->RoomForFrame(0);
      EXPECT_TRUE(window.x <= room.x && window.y <= room.y) << window.x << " x " << window.y;
      if (c.shrinks) {
        EXPECT_TRUE(window.x == room.x || window.y == room.y) << "as large as it can be";
        EXPECT_NEAR(1.0 * window.x / window.y, 1.0 * c.asked.x / c.asked.y, 1.0 / window.y);
      } else {
        EXPECT_EQ(window, c.asked);
      }
    }
    FreeDirect3D();
    DestroyMainWindow();
  }
}

// The box of a write that failed while recording: it comes while the picture fills the screen and the window
// holds the mouse.
TEST_F(DesktopTest, ADesktopBoxOpensOutOfFullScreenAndTheProgramReturnsToIt) {
  ASSERT_NO_FATAL_FAILURE(Open(true));
  const std::string program = desktop_.Do({"getactivewindow"});
  // The box is shown by a copy of this process, which holds open whatever pipe is open as it starts: while
  // it may come, the tools are asked through files, which a pipe's reader would wait for in vain.
  const auto ask = [](const std::vector<std::string>& command) {
    ChildProcess tool(command);
    return tool.Wait() == 0 ? tool.Output() : std::string();
  };
  const auto state = [&](const std::string& window) {
    return ask({"xprop", "-id", window, "_NET_WM_STATE"});
  };
  std::string stateWithBox, box;
  std::atomic<bool> answered = false;
  // The desktop is this test's own, so the box is the one window besides the program's that the window
  // manager shows. It is looked for there rather than as the active window, which a loaded machine's window
  // manager may be slow to make it, and it is brought to the front before each key, so that none is lost.
  std::thread answerer([&] {
    Eventually([&] {
      box = desktop_.OtherShownWindow(program);
      return !box.empty() || answered.load();
    });
    if (!box.empty()) {
      stateWithBox = state(program);
      // A key that comes while the box is still being put up is lost, so it is pressed until the box has
      // gone.
      if (Eventually([&] {
            ask({"xdotool", "windowactivate", box});
            ask({"xdotool", "key", "--window", box, "Return"});
            ask({"xdotool", "key", "Return"});
            SleepMilliseconds(200);
            return answered.load();
          })) {
        return;
      }
      ADD_FAILURE() << "The box never took its key";
    } else if (!answered) {
      ADD_FAILURE() << "No box was shown";
    }
    // The box holds the test's thread: end the copy that shows it, so that the test ends too.
    for (const int copy : CopiesOfThisProcess()) kill(copy, SIGKILL);
    for (int wait = 0; wait < 100 && !answered; ++wait) SleepMilliseconds(100);
    if (!answered) {
      std::fputs("The box could neither be answered nor closed.\n", stderr);
      std::abort();
    }
  });
  unsetenv("MARAVEL_NO_BOXES");  // This one has somebody to answer it.
  ShowSystemMessage("The picture cannot be written.");
  answered = true;
  setenv("MARAVEL_NO_BOXES", "1", 1);
  answerer.join();
  EXPECT_FALSE(box.empty()) << "no box was shown";
  EXPECT_EQ(stateWithBox.find("FULLSCREEN"), std::string::npos) << stateWithBox;
  EXPECT_TRUE(Eventually([&] { return state(program).find("FULLSCREEN") != std::string::npos; }));
  EXPECT_TRUE(MovesBy({30, -20}, {15, -10})) << "the window holds the mouse again";
}

}  // namespace
}  // namespace maravel
