// What widgets are painted with: cells of the skin's interface atlas, plain shapes and text. Each call
// binds the texture that it needs, so they mix freely.
#pragma once

#include <string_view>

#include "foundation/device/texture_window.h"
#include "ui/skin_style.h"

namespace maravel {

inline constexpr int kCellSize = 16;  // Of the atlas in texels, and of most things on the screen.
inline constexpr int kTextHeight = 12;
inline constexpr int kByteWidth = kTextHeight / 2;  // What editing takes every byte of text to measure.

// One of a sheet's 8 x 8 cells.
struct Cell {
  int column = 0, row = 0;

  constexpr Cell Offset(int columns, int rows) const { return {column + columns, row + rows}; }
  constexpr UvRect Uv() const { return {column / 8.0f, row / 8.0f, (column + 1) / 8.0f, (row + 1) / 8.0f}; }
};

// The interface atlas. A picture of several cells is named by its top left one, and an arrow button's
// pressed picture lies below its normal one.
namespace atlas {
inline constexpr Cell kWindow{0, 0}, kGroupBox{5, 0}, kPopup{5, 3};         // Nine pieces.
inline constexpr Cell kEditBox{0, 3}, kButton{0, 4}, kPressedButton{0, 5};  // Three, across.
inline constexpr Cell kScrollThumb{4, 4};                                   // Three, down.
inline constexpr Cell kCheckBox{3, 0}, kRadioButton{4, 0};                  // Off, pressed, on.
inline constexpr Cell kScrollTrack{3, 3}, kPagingTrack{4, 3};
inline constexpr Cell kUpArrow{3, 4}, kDownArrow{3, 6}, kSubMenuArrow{4, 7};
inline constexpr Cell kExpand{0, 6}, kCollapse{1, 6}, kClose{2, 6};
inline constexpr Cell kFolder{5, 6}, kSelectedFolder{6, 6}, kPluginIcon{7, 6};
inline constexpr Cell kTreeLine{5, 7}, kTreeBranch{6, 7}, kTreeLastBranch{7, 7};
}  // namespace atlas

const Texture* InterfaceAtlas();

// An empty rectangle paints nothing.
void PaintPicture(const Texture* texture, UvRect part, Rect area, Color tint = kWhite);
void PaintCell(Cell cell, Rect area, Color tint = kWhite);

// The ends keep their size and the middle stretches. Shorter than two cells, it shows its two outer ends.
void PaintThreeAcross(Cell left, Rect area);
void PaintThreeDown(Cell top, Rect area);
void PaintNinePieces(Cell topLeft, Rect area, Color tint = kWhite);
// Nine pieces without the centre, and without the first `gap` pixels of the top edge.
void PaintOpenFrame(Cell topLeft, Rect area, int gap);

void PaintFill(Rect area, Color color);
void PaintGradient(Rect area, const CornerColors& colors);
void PaintOutline(Rect area, Color color);
// From `left` up to but not including `right`.
void PaintHorizontalLine(int left, int right, int y, Color color);

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextOptions {
  HAlign align = HAlign::Left;        // Which part of the text lies at the given x.
  int maxWidth = -1, maxHeight = -1;  // Negative: not clipped.
  Color shadow = 0;
};

int TextWidth(std::string_view text, Color shadow = 0);
void PaintText(std::string_view text, Point at, Color color, const TextOptions& options = {});
// In the skin's colours for what cannot be chosen.
void PaintDisabledText(std::string_view text, Point at, const TextOptions& options = {});

}  // namespace maravel
