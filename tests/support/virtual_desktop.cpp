#include "support/virtual_desktop.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "platform/formats/image_file.h"
#include "support/command.h"

namespace maravel {
namespace {

// The one binding is ours, so that no key that a test sends is taken by the window manager.
constexpr std::string_view kWindowManagerSettings = R"(<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard><keybind key="Pause"><action name="Close"/></keybind></keyboard>
</openbox_config>)";

void Await(const std::string& what, const std::function<bool()>& condition) {
  if (!Eventually(condition)) throw std::runtime_error("Waited in vain for " + what);
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

VirtualDesktop::VirtualDesktop(Point size)
    : server_({"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0",
               std::to_string(size.x) + 'x' + std::to_string(size.y) + "x24"}) {
  Await("Xvfb", [this] { return server_.Output().ends_with('\n'); });
  setenv("DISPLAY", (':' + FirstLine(server_.Output())).c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);

  const Path ready = home_ / "ready";
  windowManager_.emplace(std::vector<std::string>{
      "env", "XDG_CACHE_HOME=" + home_.Root().string(), "openbox", "--sm-disable", "--config-file",
      home_.Write("rc.xml", kWindowManagerSettings), "--startup", "touch '" + ready.string() + "'"});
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

void VirtualDesktop::CloseActiveWindow() const { Do({"key", "Pause"}); }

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
