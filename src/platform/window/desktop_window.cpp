/*
 * Wraps one SDL window, its OpenGL context, its events, text input and clipboard. The frame has a
 * size of its own, and FitInside scales it into the window with its proportions kept; mouse
 * movement and the text input area are converted through that same rectangle. Open starts the
 * video subsystem and makes a hidden window, which Show brings up, and the destructor undoes this
 * in reverse. Window borders are known only some time after showing, so they are waited for once
 * and then remembered.
 */
#include "platform/window/desktop_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/system/code_page.h"
#include "platform/window/sdl_events.h"

namespace maravel {
namespace {

bool DrawsNowhere(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// With no display SDL falls back on a driver that shows nothing.
bool IsInvisibleUnasked() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  const char* const asked = SDL_getenv("SDL_VIDEODRIVER");
  // A driver that shows nothing is accepted if SDL_VIDEODRIVER asks for it by name.
  return DrawsNowhere(driver) && !(asked && driver == asked);
}

// SDL applies these attributes when it creates a window and its context, so they must be set
// before SDL_CreateWindow.
void AskForOpenGl() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // The frame has its own.
}

}  // namespace

Rect FitInside(Point picture, Point room) {
  // The smaller ratio is the one at which both sides fit. A 640x480 picture in 1920x1080 has
  // ratios 3 and 2.25, so it becomes 1440x1080 at (240, 0). Neither side of `picture` may be 0.
  const double scale = std::min(1.0 * room.x / picture.x, 1.0 * room.y / picture.y);
  // At least one pixel, even in a tiny room: ToFramePixels divides by this width.
  const int width = std::max(RoundToInt(picture.x * scale), 1);
  const int height = std::max(RoundToInt(picture.y * scale), 1);
  return {(room.x - width) / 2, (room.y - height) / 2, width, height};
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(std::string_view title, Point frameSize,
                                                   std::string& failure) {
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    failure = "There is no display: " + FromUtf8(SDL_GetError());
    return nullptr;
  }

  SDL_Window* window = nullptr;
  if (IsInvisibleUnasked()) {
    failure = "There is no display.";
  } else {
    AskForOpenGl();
    window = SDL_CreateWindow(ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              frameSize.x, frameSize.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) failure = FromUtf8(SDL_GetError());
  }
  if (!window) {
    // No DesktopWindow exists yet whose destructor would do this, so a failure must give the
    // subsystem back here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_DisableScreenSaver();
  // SDL may switch text input on together with video; here it stays off until SetTextInput.
  SDL_StopTextInput();
  return std::make_unique<DesktopWindow>(window, frameSize);
}

DesktopWindow::~DesktopWindow() {
  // The context belongs to the window and the window to the video subsystem, so they go in this
  // order. SDL as a whole is shut down only when no other subsystem is still in use.
  DestroyContext();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!SDL_WasInit(0)) SDL_Quit();
}

void DesktopWindow::SetTitle(std::string_view title) { SDL_SetWindowTitle(window_, ToUtf8(title).c_str()); }

void DesktopWindow::SetIcon(const Image& icon) {
  // The surface borrows the pixels of `icon`. SDL copies them for the window, so the surface can
  // be freed right away.
  SDL_Surface* const surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(icon.pixels.data()), icon.width, icon.height, 32,
                                         icon.width * sizeof(Color), SDL_PIXELFORMAT_ARGB8888);
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

int DesktopWindow::DisplayCount() const { return SDL_GetNumVideoDisplays(); }

Display DesktopWindow::DescribeDisplay(int index) const {
  SDL_DisplayMode mode{};
  SDL_GetDesktopDisplayMode(index, &mode);
  const char* const name = SDL_GetDisplayName(index);
  const std::string_view format = SDL_GetPixelFormatName(mode.format);
  // The format loses its prefix: "SDL_PIXELFORMAT_RGB888" becomes "RGB888". Without an underscore,
  // npos + 1 wraps to 0 and the whole name stays.
  return {.name = FromUtf8(name ? name : ""),
          .modeCount = SDL_GetNumDisplayModes(index),
          .size = {mode.w, mode.h},
          .pixelFormat = std::string(format.substr(format.rfind('_') + 1))};
}

DesktopWindow::Borders DesktopWindow::KnownBorders() {
  // A window manager that draws no frame never tells of one: wait only a little for it.
  constexpr std::uint32_t kPatience = 300;  // Milliseconds.
  const std::uint32_t start = SDL_GetTicks();
  // A hidden window has no borders to wait for. It gets zeros that are not remembered, so a call
  // after Show asks again.
  while (!borders_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0) {
    Borders borders;
    // The window manager's answer arrives as an event. Pumping lets SDL take it in and leaves the
    // queue for NextEvent.
    SDL_PumpEvents();
    SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom, &borders.right);
    if (borders.top + borders.left + borders.bottom + borders.right > 0 ||
        SDL_GetTicks() - start > kPatience) {
      // Once the wait is over, borders of zero are remembered too, so later calls do not wait
      // again.
      borders_ = borders;
    } else {
      SDL_Delay(5);
    }
  }
  return borders_.value_or(Borders{});
}

// A usable area of 1920x1040 with borders of 30 above and 1 on the other sides leaves 1918x1009.
// An unknown display gives 0x0.
Point DesktopWindow::RoomForFrame(int display) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
  const Borders borders = KnownBorders();
  return {usable.w - borders.left - borders.right, usable.h - borders.top - borders.bottom};
}

bool DesktopWindow::HasDesktop() const { return !DrawsNowhere(SDL_GetCurrentVideoDriver()); }

// Changes the frame and the window together, while SetWindowSize alone changes only how large the
// same frame appears.
void DesktopWindow::Resize(Point frameSize) {
  frameSize_ = frameSize;
  SetWindowSize(frameSize);
}

void DesktopWindow::SetWindowSize(Point size) { SDL_SetWindowSize(window_, size.x, size.y); }

Point DesktopWindow::WindowSize() const {
  Point size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

// SDL would centre the window on the whole display, where a panel can cover its bottom rows.
void DesktopWindow::CenterOn(int display) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
    const int middle = SDL_WINDOWPOS_CENTERED_DISPLAY(display);
    return SDL_SetWindowPosition(window_, middle, middle);
  }
  // Where nothing is shown, no window manager will tell of a frame.
  const Borders borders = HasDesktop() ? KnownBorders() : Borders{};
  const Point size = WindowSize();
  // The position is that of the picture; a window too large for the room keeps its title bar in it.
  const auto middle = [](int start, int room, int before, int length, int after) {
    // In a room of 1000 with borders of 30 and 10, a length of 600 leaves 360, so it begins at 30
    // + 180 = 210. A length of 1200 would leave less than nothing; the 0 then puts it at 30, right
    // behind the border.
    return start + before + std::max((room - before - length - after) / 2, 0);
  };
  SDL_SetWindowPosition(window_, middle(usable.x, usable.w, borders.left, size.x, borders.right),
                        middle(usable.y, usable.h, borders.top, size.y, borders.bottom));
}

void DesktopWindow::Show(bool fullScreen) {
  // The mode is set before the window is shown, so a hidden window comes up in it directly. This
  // kind of full screen keeps the display mode of the desktop.
  SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_ShowWindow(window_);
}

void DesktopWindow::Hide() {
  // A hidden window must not keep hold of the pointer.
  CaptureMouse(false);
  SDL_HideWindow(window_);
}

void DesktopWindow::CaptureMouse(bool captured) { SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE); }

// Frees the mouse and leaves full screen, so that a box can be seen and clicked. The result says
// what was given up and belongs to ReturnFromBox, which restores just that, in reverse order.
DesktopWindow::Held DesktopWindow::StepAsideForBox() {
  const Held held{.mouse = SDL_GetRelativeMouseMode() == SDL_TRUE,
                  .fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0};
  if (held.mouse) CaptureMouse(false);
  if (held.fullScreen) SDL_SetWindowFullscreen(window_, 0);
  return held;
}

void DesktopWindow::ReturnFromBox(Held held) {
  if (held.fullScreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (held.mouse) CaptureMouse(true);
}

std::optional<Event> DesktopWindow::NextEvent() {
  // Events that TranslateEvent has no use for are passed over, so nothing is returned only when
  // the queue has run dry. Movement is handled here because it depends on the size of the window.
  for (SDL_Event native; SDL_PollEvent(&native);) {
    if (native.type == SDL_MOUSEMOTION) {
      return MotionEvent{ToFramePixels({native.motion.xrel, native.motion.yrel})};
    }
    if (std::optional<Event> event = TranslateEvent(native)) return event;
  }
  return std::nullopt;
}

// A signal only sets a flag, which SDL looks at when it wakes.
void DesktopWindow::WaitForEvent() {
  constexpr int kLongestSleep = 100;
  // With a null event SDL leaves what arrived in the queue, where NextEvent finds it.
  SDL_WaitEventTimeout(nullptr, kLongestSleep);
}

Rect DesktopWindow::FrameArea() const { return FitInside(frameSize_, WindowSize()); }

// The pointer keeps its speed on the glass however much the frame is enlarged.
Point DesktopWindow::ToFramePixels(Point movement) {
  const float scale = static_cast<float>(frameSize_.x) / FrameArea().width;
  // Fractions are carried over, or slow movement would be lost in an enlarged frame. At four times
  // the size, a movement of 3 makes 0.75 and is reported as 1, with -0.25 kept; a further 1 brings
  // that to 0 and reports nothing.
  unreportedMovement_ += {movement.x * scale, movement.y * scale};
  const Point whole{RoundToInt(unreportedMovement_.x), RoundToInt(unreportedMovement_.y)};
  unreportedMovement_ -= {static_cast<float>(whole.x), static_cast<float>(whole.y)};
  return whole;
}

void DesktopWindow::SetTextInput(bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); }

void DesktopWindow::SetTextInputArea(Rect area) {
  const Rect frame = FrameArea();
  // The width gives the scale for both axes, as FitInside keeps the proportions. With the frame
  // doubled and starting at x = 100, an area at 50 lands at 200 in the window.
  const auto scaled = [&](int length) { return RoundToInt(1.0 * length * frame.width / frameSize_.x); };
  SDL_Rect inWindow{frame.x + scaled(area.x), frame.y + scaled(area.y), scaled(area.width),
                    scaled(area.height)};
  SDL_SetTextInputRect(&inWindow);
}

void DesktopWindow::AbandonComposition() {
  // Stopping and restarting drops the unfinished composition. Without this test the restart would
  // switch on text input that was off.
  if (!SDL_IsTextInputActive()) return;
  SDL_StopTextInput();
  SDL_StartTextInput();
}

std::string DesktopWindow::ClipboardText() const {
  // SDL allocated this text, so SDL_free must release it.
  const SdlText text(SDL_GetClipboardText(), SDL_free);
  return FromUtf8(text ? text.get() : "");
}

void DesktopWindow::SetClipboardText(std::string_view text) { SDL_SetClipboardText(ToUtf8(text).c_str()); }

bool DesktopWindow::CreateContext() {
  context_ = SDL_GL_CreateContext(window_);
  if (context_) SDL_GL_SetSwapInterval(0);  // The program paces itself.
  return context_ != nullptr;
}

void DesktopWindow::DestroyContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  // Cleared so that a later call, such as the one in the destructor, does not delete the context
  // again.
  context_ = nullptr;
}

Point DesktopWindow::DrawableSize() const {
  Point size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void DesktopWindow::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace maravel
