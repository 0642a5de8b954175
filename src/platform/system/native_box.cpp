#include "platform/system/native_box.h"

#include <SDL.h>

#include "platform/system/code_page.h"

namespace maravel {
namespace {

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

}  // namespace maravel
