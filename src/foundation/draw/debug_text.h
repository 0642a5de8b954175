// The fixed-pitch font of the edit boxes and the debug read-outs: byte i of a line lies i * height / 2 pixels
// from its start, whatever the skin. Until another is created it is 12 pixels high.
#pragma once

#include <string_view>

#include "foundation/core/format.h"
#include "platform/math/color.h"

namespace maravel {

inline int DebugFontHeight = 12;

void CreateDebugFont(int height);
void ReleaseDebugFont();

// Any length; tabs are expanded and line breaks obeyed. Render state, texture and TextureWindow are kept.
void DrawDebugText(int x, int y, Color color, std::string_view text);

template <class... Arguments>
void PrintDebugText(int x, int y, Color color, std::string_view format, const Arguments&... arguments) {
  std::string text;
  AppendFormat(text, format, {arguments...});
  DrawDebugText(x, y, color, text);
}

}  // namespace maravel
