#include "support/virtual_desktop.h"

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/formats/image_file.h"
#include "support/command.h"

namespace maravel {
namespace {

// The one binding is ours, so that no key that a test sends is taken by the window manager. A margin is kept
// free of windows as a panel's strut would be, and so is left out of the work area too.
std::string WindowManagerSettings(int panel) {
  return R"(<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><bottom>)" +
         std::to_string(panel) + R"(</bottom></margins>
  <keyboard><keybind key="Pause"><action name="Close"/></keybind></keyboard>
</openbox_config>)";
}

// The numbers of a line such as "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 1".
std::vector<int> Numbers(const std::string& line) {
  std::vector<int> numbers;
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return numbers;
  std::istringstream in(line.substr(equals + 1));
  for (std::string number; std::getline(in, number, ',');) numbers.push_back(std::stoi(number));
  return numbers;
}

// Of xwininfo's output: "  Absolute upper-left X:  211".
int Field(const std::string& text, std::string_view name) {
  const std::size_t at = text.find(name);
  if (at == std::string::npos) throw std::runtime_error("xwininfo tells no " + std::string(name));
  return std::stoi(text.substr(at + name.size()));
}

void Await(const std::string& what, const std::function<bool()>& condition) {
  if (!Eventually(condition)) throw std::runtime_error("Waited in vain for " + what);
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

VirtualDesktop::VirtualDesktop(Point size, int panel)
    : server_({"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0",
               std::to_string(size.x) + 'x' + std::to_string(size.y) + "x24"}) {
  Await("Xvfb", [this] { return server_.Output().ends_with('\n'); });
  setenv("DISPLAY", (':' + FirstLine(server_.Output())).c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);

  const Path ready = home_ / "ready";
  windowManager_.emplace(std::vector<std::string>{
      "env", "XDG_CACHE_HOME=" + home_.Root().string(), "openbox", "--sm-disable", "--config-file",
      home_.Write("rc.xml", WindowManagerSettings(panel)), "--startup", "touch '" + ready.string() + "'"});
  Await("openbox", [&] { return FileExists(ready); });
}

VirtualDesktop::~VirtualDesktop() {
  windowManager_.reset();
  server_.Signal(SIGTERM);  // So that it removes its socket.
  server_.Wait();
  unsetenv("DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
}

std::string VirtualDesktop::Do(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), "xdotool");
  return FirstLine(OutputOf(arguments));
}

std::string VirtualDesktop::AwaitWindow(int process) const {
  Await("the window", [process] {
    ChildProcess query({"xdotool", "getactivewindow", "getwindowpid"});
    return query.Wait() == 0 && FirstLine(query.Output()) == std::to_string(process);
  });
  return Do({"getactivewindow"});
}

std::string VirtualDesktop::OtherShownWindow(const std::string& window) const {
  // Through files rather than pipes, as a copy of the process that shows a box would hold a pipe open.
  const auto ask = [](const std::vector<std::string>& command) {
    ChildProcess query(command);
    return query.Wait() == 0 ? query.Output() : std::string();
  };
  // "_NET_CLIENT_LIST(WINDOW): window id # 0x400006, 0x800002", in hexadecimal where xdotool speaks decimal.
  const std::string list = ask({"xprop", "-root", "_NET_CLIENT_LIST"});
  const std::size_t hash = list.find('#');
  if (hash == std::string::npos) return {};
  std::istringstream in(list.substr(hash + 1));
  for (std::string id; std::getline(in, id, ',');) {
    const std::string decimal = std::to_string(std::stoul(id, nullptr, 16));
    if (decimal == window) continue;
    // It may be gone by now.
    if (ask({"xwininfo", "-id", decimal}).find("IsViewable") != std::string::npos) return decimal;
  }
  return {};
}

void VirtualDesktop::CloseActiveWindow() const { Do({"key", "Pause"}); }

Rect VirtualDesktop::WorkArea() const {
  const std::vector<int> area = Numbers(OutputOf({"xprop", "-root", "_NET_WORKAREA"}));
  if (area.size() < 4) throw std::runtime_error("The window manager tells no work area");
  return {area[0], area[1], area[2], area[3]};
}

Rect VirtualDesktop::WindowArea(const std::string& window) const {
  const std::string info = OutputOf({"xwininfo", "-id", window});
  return {Field(info, "Absolute upper-left X:"), Field(info, "Absolute upper-left Y:"), Field(info, "Width:"),
          Field(info, "Height:")};
}

Rect VirtualDesktop::FramedArea(const std::string& window) const {
  const Rect inside = WindowArea(window);
  std::vector<int> frame = Numbers(OutputOf({"xprop", "-id", window, "_NET_FRAME_EXTENTS"}));
  frame.resize(4);  // Left, right, top, bottom; none without a frame.
  return {inside.x - frame[0], inside.y - frame[2], inside.width + frame[0] + frame[1],
          inside.height + frame[2] + frame[3]};
}

Image VirtualDesktop::Screenshot() const {
  return std::get<Image>(DecodeImage(OutputOf({"import", "-silent", "-window", "root", "png24:-"})));
}

InstalledProgram::InstalledProgram() {
  CopyStock();
  std::filesystem::copy_file(GetExeDirectory() / "maravel", Root() / "maravel");
}

ChildProcess InstalledProgram::Start(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {"env", "XDG_RUNTIME_DIR=" + Root().string(), "MARAVEL_NO_BOXES=1",
                                      "ALSOFT_DRIVERS=null", Root() / "maravel"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return ChildProcess(command);
}

}  // namespace maravel
