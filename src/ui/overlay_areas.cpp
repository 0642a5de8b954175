/*
 * Keeps a list of named screen areas that grows until ForgetOverlayAreas empties it;
 * PaintOverlayText adds the area of what it paints.
 */
#include "ui/overlay_areas.h"

#include "foundation/draw/text_cache.h"

namespace maravel {
namespace {

std::vector<OverlayArea> areas;

}  // namespace

void ForgetOverlayAreas() { areas.clear(); }

void NoteOverlayArea(std::string_view what, Rect area) { areas.push_back({std::string(what), area}); }

// The list itself, not a copy: noting or forgetting areas invalidates iterators into it.
const std::vector<OverlayArea>& OverlayAreas() { return areas; }

Rect TextArea(std::string_view text, Point at, const TextOptions& options) {
  const CTextCacheEntry& entry = TextCache().Get(text, options.shadow);
  const int width = entry.Width();
  // `at.x` is the left edge, middle or right edge, by alignment. Centred on 100, a width of 31
  // starts at 85.
  const int left = options.align == HAlign::Left     ? at.x
                   : options.align == HAlign::Center ? at.x - width / 2
                                                     : at.x - width;
  return {left, at.y, width, entry.Height()};
}

void PaintOverlayText(std::string_view text, Point at, Color color, const TextOptions& options) {
  if (text.empty()) return;
  NoteOverlayArea(text, TextArea(text, at, options));
  PaintText(text, at, color, options);
}

}  // namespace maravel
