/*
 * Paints pictures, shapes and text for the widgets. Pictures and plain fills both end in
 * PaintPicture, which drops empty areas, binds the texture, sets the global texture window and
 * draws one rectangle. The frame painters first cut an axis into slices, then pair a slice of x
 * with a slice of y for each piece. Gradients have a draw call of their own, and text comes from
 * the text cache.
 */
#include "ui/paint.h"

#include "foundation/device/device.h"
#include "foundation/draw/immediate.h"
#include "foundation/draw/text_cache.h"

namespace maravel {
namespace {

// 128 texels, as a float so that dividing a texel by it gives a fraction and not 0.
constexpr float kAtlasSize = 8 * kCellSize;

bool IsEmpty(Rect area) { return area.width <= 0 || area.height <= 0; }

// A stretch of one axis, and the texels that fill it.
struct Slice {
  int start, length;
  int firstTexel, texels;
};

// Three cells from `cell` on, laid over a length.
std::array<Slice, 3> SliceInThree(int cell, int start, int length) {
  // A length of 100 gives 16, 68 and 16. One of 21 gives 10, 0 and 11: PaintPicture drops the
  // empty middle, and the tail takes the last 11 texels of the third cell, so both outer borders
  // stay.
  const int head = std::min(length / 2, kCellSize);
  const int tail = std::min(length - head, kCellSize);
  const int texel = cell * kCellSize;
  return {{{start, head, texel, head},
           {start + head, length - head - tail, texel + kCellSize, kCellSize},
           {start + length - tail, tail, texel + 3 * kCellSize - tail, tail}}};
}

Slice WholeCell(int cell, int start, int length) { return {start, length, cell * kCellSize, kCellSize}; }

void PaintSlices(Slice x, Slice y, Color tint = kWhite) {
  const UvRect part{x.firstTexel / kAtlasSize, y.firstTexel / kAtlasSize,
                    (x.firstTexel + x.texels) / kAtlasSize, (y.firstTexel + y.texels) / kAtlasSize};
  PaintPicture(InterfaceAtlas(), part, {x.start, y.start, x.length, y.length}, tint);
}

}  // namespace

const Texture* InterfaceAtlas() { return CurrentStyle().interface.atlas.texture.get(); }

void PaintPicture(const Texture* texture, UvRect part, Rect area, Color tint) {
  if (IsEmpty(area)) return;
  Device->SetTexture(texture);
  TextureWindow = part;
  DrawTexturedRect2D(area.x, area.y, area.Right(), area.Bottom(), tint);
}

void PaintCell(Cell cell, Rect area, Color tint) { PaintPicture(InterfaceAtlas(), cell.Uv(), area, tint); }

void PaintThreeAcross(Cell left, Rect area) {
  for (const Slice x : SliceInThree(left.column, area.x, area.width)) {
    PaintSlices(x, WholeCell(left.row, area.y, area.height));
  }
}

void PaintThreeDown(Cell top, Rect area) {
  for (const Slice y : SliceInThree(top.row, area.y, area.height)) {
    PaintSlices(WholeCell(top.column, area.x, area.width), y);
  }
}

void PaintNinePieces(Cell topLeft, Rect area, Color tint) {
  for (const Slice y : SliceInThree(topLeft.row, area.y, area.height)) {
    for (const Slice x : SliceInThree(topLeft.column, area.x, area.width)) PaintSlices(x, y, tint);
  }
}

void PaintOpenFrame(Cell topLeft, Rect area, int gap) {
  const auto columns = SliceInThree(topLeft.column, area.x, area.width);
  const auto rows = SliceInThree(topLeft.row, area.y, area.height);
  for (const Slice y : rows) {
    PaintSlices(columns.front(), y);
    PaintSlices(columns.back(), y);
  }
  // The top edge is the middle slice cut short from its left: in a frame 100 wide, a gap of 30
  // turns offset 16, length 68 into offset 46, length 38. A gap longer than the slice paints no
  // top edge.
  Slice edge = columns[1];
  PaintSlices(edge, rows.back());
  edge.start += gap;
  edge.length -= gap;
  PaintSlices(edge, rows.front());
}

void PaintFill(Rect area, Color color) { PaintPicture(nullptr, {}, area, color); }

void PaintGradient(Rect area, const CornerColors& colors) {
  if (IsEmpty(area)) return;
  Device->SetTexture(nullptr);
  FillGradientRect2D(area.x, area.y, area.Right(), area.Bottom(), colors);
}

// Filled, because drivers differ about the last pixel of a line.
void PaintOutline(Rect area, Color color) {
  if (IsEmpty(area)) return;
  for (const int y : {area.y, area.Bottom() - 1}) PaintFill({area.x, y, area.width, 1}, color);
  // The sides leave out the rows already painted above, so that a translucent colour is not laid
  // twice on the corners.
  for (const int x : {area.x, area.Right() - 1}) PaintFill({x, area.y + 1, 1, area.height - 2}, color);
}

void PaintHorizontalLine(int left, int right, int y, Color color) {
  PaintFill({left, y, right - left, 1}, color);
}

int TextWidth(std::string_view text, Color shadow) { return TextCache().Get(text, shadow).Width(); }

void PaintText(std::string_view text, Point at, Color color, const TextOptions& options) {
  if (text.empty()) return;
  // Bound by position, so the names must stay in the order of the members of TextOptions.
  const auto [align, maxWidth, maxHeight, shadow] = options;
  const CTextCacheEntry& entry = TextCache().Get(text, shadow);
  switch (align) {
    case HAlign::Left: return entry.Draw(at.x, at.y, color, maxWidth, maxHeight);
    case HAlign::Center: return entry.DrawCentered(at.x, at.y, color, maxWidth, maxHeight);
    case HAlign::Right: return entry.DrawRight(at.x, at.y, color, maxWidth, maxHeight);
  }
}

void PaintDisabledText(std::string_view text, Point at, const TextOptions& options) {
  const auto& style = CurrentStyle().popupMenu;
  // The shadow goes first, one pixel right and down, so that the text covers it. A colour of 0
  // means no shadow.
  if (style.disabledShadowColor != 0) PaintText(text, at + Point{1, 1}, style.disabledShadowColor, options);
  PaintText(text, at, style.disabledFontColor, options);
}

}  // namespace maravel
