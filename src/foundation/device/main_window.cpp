/*
 * Opens the program's window, pumps its events and makes way for boxes of the desktop.
 * PumpMessages takes posted events before those of the window and hands them to WindowProc, which
 * deals with focus itself and passes input on to HandleInput. When the configured size cannot be
 * used, FallBackToScreenSize replaces it, and a failed opening is tried once more.
 */
#include "foundation/device/main_window.h"

#include "foundation/core/boxes.h"
#include "foundation/core/command_line.h"
#include "foundation/core/log.h"
#include "foundation/device/input.h"
#include "foundation/device/text_input.h"
#include "platform/formats/image_file.h"
#include "platform/system/code_page.h"
#include "platform/system/native_box.h"
#include "platform/window/desktop_window.h"

namespace maravel {
namespace {

std::unique_ptr<DesktopWindow> OwnedWindow;

void LoadIcon() {
  const std::optional<std::string> bytes = ReadFile(ResolvePath(ProgramDirectory, "Resource\\Icon.png"));
  if (!bytes) return;
  const Decoded<Image> decoded = DecodeImage(*bytes);
  if (const Image* const icon = std::get_if<Image>(&decoded)) MainWindow->SetIcon(*icon);
}

std::optional<Event> NextEvent() {
  if (HasPostedEvents()) return TakePostedEvent();
  return MainWindow ? MainWindow->NextEvent() : std::nullopt;
}

// The generic overload takes the event types not named above it, so a new kind of event needs an
// overload here or in HandleInput to compile.
struct WindowProc {
  void operator()(const FocusEvent& event) const {
    AppActive = event.gained;
    Log(AppActive ? "<アクティブ>\n"_cp932 : "<非アクティブ>\n"_cp932);
    if (!AppActive) ReleaseAllInput();
  }
  void operator()(const ResizeEvent&) const {
    if (IsWindowed) Log("<クライアント領域 %d x %d>\n"_cp932, ClientWidth, ClientHeight);
  }
  void operator()(const DisplayChangeEvent&) const { Log("<ディスプレイモードの変更>\n"_cp932); }
  void operator()(const CloseEvent&) const {}
  void operator()(const auto& input) const { HandleInput(input); }
};

// For as long as a box of the desktop is open over the running program.
class BoxRoom {
 public:
  BoxRoom() : held_(MainWindow ? MainWindow->StepAsideForBox() : DesktopWindow::Held{}) {}
  BoxRoom(const BoxRoom&) = delete;
  BoxRoom& operator=(const BoxRoom&) = delete;
  ~BoxRoom() {
    if (MainWindow) MainWindow->ReturnFromBox(held_);
  }

 private:
  DesktopWindow::Held held_;
};

}  // namespace

bool FallBackToScreenSize(std::string_view reason) {
  if (ScreenSize() == kFallbackScreenSize) return false;
  Log("Resolution %d x %d: %s; %d x %d instead.\n", ScreenWidth, ScreenHeight, reason, kFallbackScreenSize.x,
      kFallbackScreenSize.y);
  ScreenWidth = kFallbackScreenSize.x;
  ScreenHeight = kFallbackScreenSize.y;
  if (MainWindow) MainWindow->Resize(kFallbackScreenSize);
  return true;
}

bool CreateMainWindow() {
  if (ScreenWidth < 1 || ScreenHeight < 1) FallBackToScreenSize("not a size");
  // 1LL makes the product at least 64 bits wide: 100000 x 100000 would overflow a 32-bit int.
  if (1LL * ScreenWidth * ScreenHeight > kMaxFramePixels) FallBackToScreenSize("too many pixels for a frame");
  std::string failure;
  OwnedWindow = DesktopWindow::Open(kProgramTitle, ScreenSize(), failure);
  // failure serves as the logged reason. At the fallback size already, nothing is retried and the
  // box shows the first failure.
  if (!OwnedWindow && FallBackToScreenSize(failure)) {
    OwnedWindow = DesktopWindow::Open(kProgramTitle, ScreenSize(), failure);
  }
  MainWindow = OwnedWindow.get();
  if (!MainWindow) {
    StartupErrorBox(Format("The window cannot be opened. %s", failure));
    return false;
  }
  ClientWidth = ScreenWidth;
  ClientHeight = ScreenHeight;
  AppActive = true;
  LoadIcon();
  // Uses MainWindow at the time of the call, so DestroyMainWindow removes it before clearing the
  // pointer.
  BeforeFatalBox = [] { MainWindow->Hide(); };
  return true;
}

void DestroyMainWindow() {
  BeforeFatalBox = nullptr;
  MainWindow = nullptr;
  OwnedWindow.reset();
}

void CenterMainWindow(int display) {
  if (MainWindow) MainWindow->CenterOn(display);
}

void SetMainWindowTitle(std::string_view title) {
  if (MainWindow) MainWindow->SetTitle(title);
}

void CloseMainWindow() { PostEvent(CloseEvent{}); }

bool PumpMessages() {
  while (const std::optional<Event> event = NextEvent()) {
    // Events behind this one are left in their queue, unhandled by this call.
    if (std::holds_alternative<CloseEvent>(*event)) return false;
    std::visit(WindowProc{}, *event);
  }
  return true;
}

void WaitForMessage() {
  // Posted events do not come from the window, so sleeping on it would delay them.
  if (MainWindow && !HasPostedEvents()) MainWindow->WaitForEvent();
}

void ShowSystemMessage(std::string_view text, std::string_view title) {
  const BoxRoom room;
  ShowBox(title, text);
  // Also forgets what was held when the box opened. The window returns after this, when room is
  // destroyed.
  ClearInput();
}

bool AskSystemQuestion(std::string_view text) {
  const BoxRoom room;
  const bool yes = AskNativeQuestion("", text);
  ClearInput();
  return yes;
}

}  // namespace maravel
