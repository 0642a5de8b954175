// What a screen draws over its picture beside its controls: status lines, readouts, the compass. Each notes
// where it went as it is drawn, so that a screen's layout can be checked: none may cover another, a window
// or the mode bar.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"
#include "ui/paint.h"

namespace maravel {

struct OverlayArea {
  std::string what;
  Rect area;
};

// As a frame begins.
void ForgetOverlayAreas();
void NoteOverlayArea(std::string_view what, Rect area);
// Those of the frame so far.
const std::vector<OverlayArea>& OverlayAreas();

// Where PaintText puts the text.
Rect TextArea(std::string_view text, Point at, const TextOptions& options = {});
// PaintText, noted by the text itself.
void PaintOverlayText(std::string_view text, Point at, Color color, const TextOptions& options = {});

}  // namespace maravel
