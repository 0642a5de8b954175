// All text on the screen. A string is rasterised once into a run of cells in an atlas and drawn from there
// as one rectangle, until the run is the least recently used and another string needs it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/draw/picture.h"

namespace maravel {

// Drawing sets the texture of stage 0 and TextureWindow. `color` tints the white text, and a negative limit
// is none.
class CTextCacheEntry {
 public:
  // With the shadow.
  int Width() const { return width_; }
  int Height() const { return height_; }

  // y is the top; x is the left edge, the middle or the right edge, and that part stays when it is cut.
  void Draw(int x, int y, Color color, int maxWidth = -1, int maxHeight = -1) const;
  void DrawCentered(int x, int y, Color color, int maxWidth = -1, int maxHeight = -1) const;
  void DrawRight(int x, int y, Color color, int maxWidth = -1, int maxHeight = -1) const;

  // The same turned a quarter clockwise about (x, y).
  void DrawVertical(int x, int y, Color color, int maxWidth = -1, int maxHeight = -1) const;
  void DrawVerticalCentered(int x, int y, Color color, int maxWidth = -1, int maxHeight = -1) const;
  void DrawVerticalRight(int x, int y, Color color, int maxWidth = -1, int maxHeight = -1) const;

  // In the world, `scale` units a pixel: beginning at, centred on, and ending at the position.
  void DrawBillboard(Vector3 position, Vector3 along, Vector3 up, Color color, float scale) const;
  void DrawBillboardUp(Vector3 position, Vector3 along, Vector3 up, Color color, float scale) const;
  void DrawBillboardAxis(Vector3 position, Vector3 along, Vector3 up, Color color, float scale) const;

 private:
  friend class CTextCache;
  enum class Align { Start = 0, Middle = 1, End = 2 };  // In half widths before the anchor.

  void Bind(int left, int right, int height) const;
  void DrawFlat(Point at, Color color, Point limit, Align align, bool turned) const;
  void DrawInWorld(Vector3 position, Vector3 along, Vector3 up, Color color, Align align) const;

  CPicture* atlas_ = nullptr;
  Point origin_;
  int width_ = 0, height_ = 0;
  int head_ = 0;               // The index of the run's first cell; a free cell's own.
  int cells_ = 1;              // The length of the run, in its first cell.
  std::uint32_t lastUse_ = 0;  // The frame, in the first cell; 0 when free.
  Color shadowColor_ = 0;
  std::string text_;
};

class CTextCache {
 public:
  explicit CTextCache(int rowHeight = 12, int atlasCount = 1);
  CTextCache(const CTextCache&) = delete;
  CTextCache& operator=(const CTextCache&) = delete;

  const Font& GetFont() const { return font_; }
  void SetFont(Font font);  // Forgets every text.

  // Draw the entry at once: the next call may displace it. A text is cut to one row of the atlas.
  const CTextCacheEntry& Get(std::string_view text, Color shadowColor = 0);
  int MaxTextWidth() const { return atlasSize_; }

  void DrawAtlas(int x, int y, int index) const;

 private:
  int OldestRun(int length) const;
  void FreeRun(int head);
  void Render(int head, int length, std::string_view text, Point size, Color shadowColor);

  int rowHeight_, atlasSize_, columns_;
  Font font_;
  std::vector<CPicture> atlases_;
  std::vector<CTextCacheEntry> cells_;
  std::vector<std::size_t>
      hashes_;  // Of the key in each first cell, apart so that a search is one short scan.
};

// The program's one cache: rows of 12 pixels and the default font until the skin sets another. It is made
// on first use.
CTextCache& TextCache();
void FreeTextCache();

}  // namespace maravel
