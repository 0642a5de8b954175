// A real X desktop that nobody sees, with a window manager, and a copy of the program to run on it.
#pragma once

#include "platform/graphics/image.h"
#include "platform/math/vector.h"
#include "support/child_process.h"

namespace maravel {

// While it lasts, it is the display of this process and of all that it starts.
class VirtualDesktop {
 public:
  // With a panel along the bottom of so many pixels, which windows leave free as they would a real one.
  explicit VirtualDesktop(Point size = {1024, 768}, int panel = 0);
  ~VirtualDesktop();

  // Runs xdotool: Do({"key", "alt+F4"}). A captured mouse feels only "mousemove_relative".
  std::string Do(std::vector<std::string> arguments) const;

  // The id of the process's window, once that is shown and has the focus.
  std::string AwaitWindow(int process) const;

  // Of the windows that the window manager shows, one other than `window`; empty when there is none. It may
  // be asked while this process puts up a box.
  std::string OtherShownWindow(const std::string& window) const;
  // What the close button does, to the window that has the focus.
  void CloseActiveWindow() const;

  // Where the window manager lets windows go.
  Rect WorkArea() const;
  // Of a window on the desktop: what it shows, and that with the title bar and borders that the window
  // manager puts around it.
  Rect WindowArea(const std::string& window) const;
  Rect FramedArea(const std::string& window) const;

  Image Screenshot() const;

 private:
  TemporaryDirectory home_;
  ChildProcess server_;
  std::optional<ChildProcess> windowManager_;
};

// A program directory with the built executable and the stock data. Each has its own instance lock.
class InstalledProgram : public TemporaryDirectory {
 public:
  InstalledProgram();

  // It runs without sound and without blocking boxes.
  ChildProcess Start(const std::vector<std::string>& arguments = {}) const;
};

}  // namespace maravel
