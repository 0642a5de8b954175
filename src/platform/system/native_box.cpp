/*
 * Shows a message or asks a yes-or-no question in a box of the desktop, with its CP932 text
 * converted to UTF-8 for SDL. Both functions consult the environment first and return at once when
 * nobody could answer.
 */
#include "platform/system/native_box.h"

#include <SDL.h>

#include "platform/system/code_page.h"

namespace maravel {
namespace {

// A variable that is unset and one that is empty look the same, so setting MARAVEL_NO_BOXES to
// nothing does not suppress boxes.
std::string_view Variable(const char* name) {
  const char* const value = SDL_getenv(name);
  return value ? value : "";
}

bool SomebodyCanAnswer() {
  if (!Variable("MARAVEL_NO_BOXES").empty() || Variable("SDL_VIDEODRIVER") == "offscreen") return false;
  return !Variable("DISPLAY").empty() || !Variable("WAYLAND_DISPLAY").empty();
}

}  // namespace

void ShowNativeBox(std::string_view title, std::string_view text) {
  if (!SomebodyCanAnswer()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, ToUtf8(title).c_str(), ToUtf8(text).c_str(), nullptr);
}

bool AskNativeQuestion(std::string_view title, std::string_view text) {
  if (!SomebodyCanAnswer()) return false;
  constexpr int kNo = 0, kYes = 1;
  const SDL_MessageBoxButtonData buttons[] = {{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
                                              {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"}};
  // `box` only points into these strings, so they need names that outlive the call below.
  const std::string utf8Title = ToUtf8(title), utf8Text = ToUtf8(text);
  const SDL_MessageBoxData box{.flags = SDL_MESSAGEBOX_INFORMATION,
                               .title = utf8Title.c_str(),
                               .message = utf8Text.c_str(),
                               .numbuttons = 2,
                               .buttons = buttons};
  int answer = kNo;
  return SDL_ShowMessageBox(&box, &answer) == 0 && answer == kYes;
}

}  // namespace maravel
