/*
 * Each control paints itself first and its children after it, so they lie on top, and a hidden one
 * skips both.
 */
#include "ui/labels.h"

namespace maravel {
namespace {

// How much of `space` lies before something aligned in it: none, half or all.
template <class Align>
int Before(int space, Align align) {
  // With 20 pixels of space the result is 0, 10 or 20.
  return space * static_cast<int>(align) / 2;
}

}  // namespace

void CLabel::Create(int left, int top, int width, int height, std::string_view text, CControl* parent,
                    HAlign hAlign, VAlign vAlign) {
  CControl::Create(left, top, width, height, text, parent);
  hAlign_ = hAlign;
  vAlign_ = vAlign;
}

void CLabel::Draw() {
  if (!shown) return;
  // The whole width goes in, because PaintText itself aligns the text about this point.
  PaintText(caption, GetScreenPos() + Point{Before(w, hAlign_), Before(h - kTextHeight, vAlign_)},
            CurrentStyle().interface.staticFontColor, {.align = hAlign_});
  DrawChildren();
}

void CGroupBox::Draw() {
  if (!shown) return;
  constexpr Point kCaptionAt{20, 2};
  // An empty caption leaves no gap in the frame.
  const int gap = caption.empty() ? 0 : TextWidth(caption) + 2 * (kCaptionAt.x - kCellSize);
  PaintOpenFrame(atlas::kGroupBox, ScreenRect(), gap);
  PaintText(caption, GetScreenPos() + kCaptionAt, CurrentStyle().interface.staticFontColor);
  DrawChildren();
}

}  // namespace maravel
