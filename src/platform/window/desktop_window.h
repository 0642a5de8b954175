// A window on the desktop that shows a frame of fixed size, with its events, clipboard and input method.
// There is one at a time. Texts are CP932.
#pragma once

#include <memory>
#include <string_view>

#include "platform/graphics/image.h"
#include "platform/window/events.h"

struct SDL_Window;

namespace maravel {

// The largest rectangle of the picture's shape in the middle of `room`.
Rect FitInside(Point picture, Point room);

struct Display {
  std::string name;
  int modeCount = 0;
  Point size;
  std::string pixelFormat;
};

class DesktopWindow {
 public:
  // It starts hidden. Null, with the reason in `failure`, when there is no display to show it on.
  static std::unique_ptr<DesktopWindow> Open(std::string_view title, Point frameSize, std::string& failure);

  DesktopWindow(SDL_Window* window, Point frameSize) : window_(window), frameSize_(frameSize) {}
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;
  ~DesktopWindow();

  void SetTitle(std::string_view title);
  void SetIcon(const Image& icon);

  int DisplayCount() const;
  Display DescribeDisplay(int index) const;
  // Of the display: what its panels leave to windows, less the frame that the window manager puts around
  // this window. The frame is known once the window is shown and the window manager has told of it, which
  // takes a moment, so the first call after the window appears may wait for it.
  Point RoomForFrame(int display);
  // In the middle of what the display's panels leave, with the window manager's frame, as far as that is
  // known, inside it too.
  void CenterOn(int display);
  // False for the drivers that draw nowhere, whose display size means nothing.
  bool HasDesktop() const;
  // Before the device is made: the window and the frame it shows take this size.
  void Resize(Point frameSize);
  // The window alone: the frame keeps its size and is scaled to the window.
  void SetWindowSize(Point size);
  Point WindowSize() const;

  // Full screen keeps the desktop's own mode.
  void Show(bool fullScreen);
  void Hide();

  // Hides the desktop's cursor and keeps it in the window whenever that has the focus.
  void CaptureMouse(bool captured);

  // A box of the desktop is a window of its own. While one is open, the pointer is free and the window out
  // of full screen, or the box could open behind the picture and take no click.
  struct Held {
    bool mouse = false, fullScreen = false;
  };
  Held StepAsideForBox();
  void ReturnFromBox(Held held);

  std::optional<Event> NextEvent();
  void WaitForEvent();

  void SetTextInput(bool on);
  void SetTextInputArea(Rect area);
  void AbandonComposition();

  std::string ClipboardText() const;
  void SetClipboardText(std::string_view text);

  // For the graphics device.
  bool CreateContext();
  void DestroyContext();
  Point DrawableSize() const;
  void SwapBuffers();

 private:
  Rect FrameArea() const;
  Point ToFramePixels(Point movement);

  SDL_Window* window_;
  void* context_ = nullptr;
  // What the window manager puts around the window, once known.
  struct Borders {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  Borders KnownBorders();

  Point frameSize_;
  std::optional<Borders> borders_;
  Vector2 unreportedMovement_;  // Fractions of a pixel of the frame.
};

}  // namespace maravel
