// The program's one window, and the pump that turns its events into input and window state.
#pragma once

#include <string_view>

#include "platform/math/vector.h"

namespace maravel {

class DesktopWindow;

// Null until it is created.
inline DesktopWindow* MainWindow = nullptr;

inline bool AppActive = true;
inline bool IsWindowed = true;

// The configured size, set before the window is created.
inline int ScreenWidth = 640, ScreenHeight = 480;

// The size of the frame that is drawn. Whatever size the desktop gives the window, the frame is scaled to it.
inline int ClientWidth = 640, ClientHeight = 480;

inline Point ScreenSize() { return {ScreenWidth, ScreenHeight}; }

// What a frame that the device cannot draw is drawn at instead. It is for this run: the settings keep the
// size that the user chose, which another desktop or device may well take.
inline constexpr Point kFallbackScreenSize{1024, 768};
// The frame of the largest screens made (7680 x 4320), about 265 MB with its depth and stencil: a larger one
// is not worth the memory, whatever the device allows.
inline constexpr long long kMaxFramePixels = 7680LL * 4320;
// False, and nothing changed, when the frame is of the fallback size already. A window that is open takes
// the new size.
bool FallBackToScreenSize(std::string_view reason);

bool CreateMainWindow();
void DestroyMainWindow();
void CenterMainWindow(int display = 0);
void SetMainWindowTitle(std::string_view title);

// Asks the program to quit, as the window's close button does.
void CloseMainWindow();

// Handles every waiting event. False when one of them asks the program to quit.
bool PumpMessages();

// Sleeps until there is an event to handle, or for a tenth of a second.
void WaitForMessage();

// A box of the desktop. While it is open the window leaves full screen and lets the mouse go; the keys that
// dismiss it do not reach the program.
void ShowSystemMessage(std::string_view text, std::string_view title = "");
bool AskSystemQuestion(std::string_view text);

}  // namespace maravel
