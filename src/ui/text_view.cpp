/*
 * Shows a block of text wrapped to the control's width and scrolled by whole lines. Wrap splits
 * the caption into `lines_` and gives their number to the scroll bar, whose position picks the
 * first line that Draw paints. SetText and SetSize both wrap anew, since the lines depend on the
 * text and the width alike.
 */
#include "ui/text_view.h"

#include <algorithm>
#include <utility>

#include "foundation/draw/text_cache.h"
#include "platform/system/code_page.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

constexpr int kMargin = 2;

}  // namespace

void CTextView::Create(int left, int top, int width, int height, CControl* parent, int lineHeight) {
  CControl::Create(left, top, width, height, {}, parent);
  // Set before SetSize, which divides by it, and so at least 1.
  lineHeight_ = std::max(lineHeight, 1);
  JoinTabRing();
  scrollBar_.Create(0, 0, kCellSize, h, this);
  SetSize(width, height);
}

void CTextView::SetSize(int width, int height) {
  CControl::SetSize(width, height);
  scrollBar_.x = w - kCellSize;
  scrollBar_.SetSize(kCellSize, h);
  // The same whole lines that Draw fits in: a height of 100 with lines of 16 gives 96 / 16 = 6.
  scrollBar_.SetPage((h - 2 * kMargin) / lineHeight_);
  Wrap();
}

void CTextView::SetText(std::string_view text) {
  caption = text;
  Wrap();
}

void CTextView::Wrap() {
  // The cache would cut off a wider line.
  const auto fits = [this](std::string_view line) {
    const CTextCache& cache = TextCache();
    return cache.GetFont().Measure(line).x <= std::min(w - kCellSize - 2 * kMargin, cache.MaxTextWidth());
  };

  lines_.clear();
  std::string line;
  for (std::size_t at = 0; at < caption.size(); at += CharLength(caption, at)) {
    const std::string character = caption.substr(at, CharLength(caption, at));
    if (character == "\r") continue;
    const bool isBreak = character == "\n";
    // A line takes its first character however wide that is, so a narrow view adds no empty lines.
    // "a\n\nb" gives three lines, the middle one empty, but a break at the very end adds none
    // after it.
    if (isBreak || (!line.empty() && !fits(line + character))) lines_.push_back(std::exchange(line, {}));
    if (!isBreak) line += character;
  }
  if (!line.empty()) lines_.push_back(std::move(line));
  scrollBar_.SetRange(static_cast<int>(lines_.size()));
}

bool CTextView::ProcessInput() {
  const Point corner = GetScreenPos();
  const Rect text{corner.x, corner.y, w - kCellSize, h};
  if (IsButtonPressed(MouseButton::Left) && text.Contains(Pointer.position)) {
    Activate(true);
    return true;
  }
  if (HasFocus()) {
    if (repeat_.Fires(Key::Up)) scrollBar_.ScrollTo(FirstVisibleLine() - 1);
    // With both keys down, Up wins.
    if (!IsKeyDown(Key::Up) && repeat_.Fires(Key::Down)) scrollBar_.ScrollTo(FirstVisibleLine() + 1);
    scrollBar_.FollowWheel();
  }
  return CControl::ProcessInput();
}

void CTextView::Draw() {
  DrawChildren();
  const Rect area = ScreenRect();
  // Only whole lines: half of one would read as the end of the text.
  int top = area.y + kMargin;
  for (std::size_t i = FirstVisibleLine(); i < lines_.size() && top + lineHeight_ <= area.Bottom() - kMargin;
       ++i) {
    PaintText(lines_[i], {area.x + kMargin, top}, CurrentStyle().interface.staticFontColor,
              {.maxWidth = w - kCellSize, .maxHeight = lineHeight_});
    top += lineHeight_;
  }
  if (HasFocus()) DrawFocusFrame();
}

}  // namespace maravel
