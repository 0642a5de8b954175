/*
 * Get turns a string and a shadow colour into an entry: it looks for the pair by hash, and on a
 * miss takes over the run that has gone unused longest and rasterises the text there in white. The
 * entry's drawing methods work out which part of the run shows and where, then Bind selects that
 * part and one rectangle is drawn. A run's first cell holds its text, size and last use, and the
 * others lead to it through head_, so OldestRun, FreeRun and Render depend on every head_ being
 * right.
 */
#include "foundation/draw/text_cache.h"

#include <algorithm>
#include <optional>

#include "foundation/core/command_line.h"
#include "foundation/device/device.h"
#include "foundation/device/frame_timer.h"
#include "foundation/device/texture_window.h"
#include "foundation/draw/immediate.h"

namespace maravel {
namespace {

// An atlas 512 wide has 8 columns of these, one 256 wide has 4.
constexpr int kCellWidth = 64;

std::optional<CTextCache> ProgramTextCache;

int Limited(int size, int limit) { return limit < 0 ? size : std::min(size, limit); }

}  // namespace

void CTextCacheEntry::Bind(int left, int right, int height) const {
  // One texel size serves both axes because the constructor makes every atlas square.
  const float texel = 1.0f / static_cast<float>(atlas_->Width());
  Device->SetTexture(atlas_->GetTexture());
  TextureWindow = {.u0 = static_cast<float>(origin_.x + left) * texel,
                   .v0 = static_cast<float>(origin_.y) * texel,
                   .u1 = static_cast<float>(origin_.x + right) * texel,
                   .v1 = static_cast<float>(origin_.y + height) * texel};
}

void CTextCacheEntry::DrawFlat(Point at, Color color, Point limit, Align align, bool turned) const {
  const int width = Limited(width_, limit.x), height = Limited(height_, limit.y);
  const int halves = static_cast<int>(align);
  // What is cut comes off the side away from the anchor. A text 100 wide with a limit of 60 skips
  // 0 texels for Start, 20 for Middle and 40 for End, and begins 0, 30 or 60 pixels before the
  // anchor.
  const int skipped = (width_ - width) * halves / 2, before = width * halves / 2;
  Bind(skipped, skipped + width, height);
  if (turned) {
    // Turned, the text runs down the screen and its height extends to the left of at.x, so the
    // alignment moves it along y.
    DrawTexturedRect2DAlt(at.x - height, at.y - before, at.x, at.y - before + width, color);
  } else {
    DrawTexturedRect2D(at.x - before, at.y, at.x - before + width, at.y + height, color);
  }
}

void CTextCacheEntry::Draw(int x, int y, Color color, int maxWidth, int maxHeight) const {
  DrawFlat({x, y}, color, {maxWidth, maxHeight}, Align::Start, false);
}

void CTextCacheEntry::DrawCentered(int x, int y, Color color, int maxWidth, int maxHeight) const {
  DrawFlat({x, y}, color, {maxWidth, maxHeight}, Align::Middle, false);
}

void CTextCacheEntry::DrawRight(int x, int y, Color color, int maxWidth, int maxHeight) const {
  DrawFlat({x, y}, color, {maxWidth, maxHeight}, Align::End, false);
}

void CTextCacheEntry::DrawVertical(int x, int y, Color color, int maxWidth, int maxHeight) const {
  DrawFlat({x, y}, color, {maxWidth, maxHeight}, Align::Start, true);
}

void CTextCacheEntry::DrawVerticalCentered(int x, int y, Color color, int maxWidth, int maxHeight) const {
  DrawFlat({x, y}, color, {maxWidth, maxHeight}, Align::Middle, true);
}

void CTextCacheEntry::DrawVerticalRight(int x, int y, Color color, int maxWidth, int maxHeight) const {
  DrawFlat({x, y}, color, {maxWidth, maxHeight}, Align::End, true);
}

// `along` and `up` are each one pixel long.
void CTextCacheEntry::DrawInWorld(Vector3 position, Vector3 along, Vector3 up, Color color,
                                  Align align) const {
  // Half the height goes to each side, so the position lies on the text's middle line, not at its
  // top as in the flat methods.
  const Vector3 length = along * static_cast<float>(width_), rise = up * (static_cast<float>(height_) / 2);
  const Vector3 start = position - length * (static_cast<float>(align) / 2), end = start + length;
  Bind(0, width_, height_);
  DrawTexturedQuad3D(start + rise, end + rise, end - rise, start - rise, color);
}

void CTextCacheEntry::DrawBillboard(Vector3 position, Vector3 along, Vector3 up, Color color,
                                    float scale) const {
  DrawInWorld(position, along * scale, up * scale, color, Align::Start);
}

void CTextCacheEntry::DrawBillboardUp(Vector3 position, Vector3 along, Vector3 up, Color color,
                                      float scale) const {
  DrawInWorld(position, along * scale, up * scale, color, Align::Middle);
}

void CTextCacheEntry::DrawBillboardAxis(Vector3 position, Vector3 along, Vector3 up, Color color,
                                        float scale) const {
  DrawInWorld(position, along * scale, up * scale, color, Align::End);
}

CTextCache::CTextCache(int rowHeight, int atlasCount)
    : rowHeight_(rowHeight),
      atlasSize_(HasSwitch("-voodoo") ? 256 : 512),
      columns_(atlasSize_ / kCellWidth),
      font_(rowHeight),
      atlases_(atlasCount) {
  const int rowPitch = rowHeight + 1;  // With room for the shadow.
  for (CPicture& atlas : atlases_) {
    atlas.Create(atlasSize_, atlasSize_);
    // Whole rows only: a height of 12 gives a pitch of 13, so 512 holds 39 rows of 8, or 312
    // cells. Because each atlas adds a multiple of columns_, a cell's index modulo columns_ is its
    // column in whichever atlas it lies.
    for (int i = 0; i < atlasSize_ / rowPitch * columns_; ++i) {
      CTextCacheEntry& cell = cells_.emplace_back();
      // The pointer stays good because atlases_ has its final size before the first cell is made.
      cell.atlas_ = &atlas;
      cell.origin_ = {i % columns_ * kCellWidth, i / columns_ * rowPitch};
      cell.head_ = static_cast<int>(cells_.size()) - 1;
    }
  }
  hashes_.resize(cells_.size());
}

void CTextCache::SetFont(Font font) {
  font_ = std::move(font);
  // Once a run is freed, its later cells are their own heads, and freeing them again changes
  // nothing. Their hashes stay behind, but Get rejects them by the zero lastUse_.
  for (const CTextCacheEntry& cell : cells_) FreeRun(cell.head_);
}

const CTextCacheEntry& CTextCache::Get(std::string_view text, Color shadowColor) {
  const std::size_t hash = std::hash<std::string_view>()(text) ^ shadowColor;
  for (auto at = hashes_.begin(); (at = std::find(at, hashes_.end(), hash)) != hashes_.end(); ++at) {
    CTextCacheEntry& entry = cells_[at - hashes_.begin()];
    // A hash can be left over from a freed run or collide with another key, so the entry itself
    // has the last word and the scan goes on after a mismatch.
    if (entry.lastUse_ == 0 || entry.shadowColor_ != shadowColor || entry.text_ != text) continue;
    entry.lastUse_ = FrameTimer.FrameCount();
    return entry;
  }

  const Point size = font_.Measure(text);
  // Rounds up to whole cells: 128 pixels with a shadow need 3, while an empty text still gets 1.
  // The upper bound keeps the run within one row, without which OldestRun would find no place.
  const int length = std::clamp((size.x + (shadowColor != 0) + kCellWidth - 1) / kCellWidth, 1, columns_);
  const int head = OldestRun(length);
  Render(head, length, text, size, shadowColor);
  hashes_[head] = hash;
  return cells_[head];
}

// A run is as old as the most recently used of its cells; free cells are oldest of all.
int CTextCache::OldestRun(int length) const {
  int oldest = 0;
  std::uint32_t oldestUse = UINT32_MAX;
  for (int first = 0; first < std::ssize(cells_); ++first) {
    // A run may not wrap into the next row: of 8 columns, one of 3 cells can start at columns 0 to
    // 5.
    if (first % columns_ + length > columns_) continue;
    std::uint32_t lastUse = 0;
    // The last use stands only in a run's first cell, hence the step through head_. A single
    // recently used cell makes the whole stretch recent.
    for (int i = first; i < first + length; ++i)
      lastUse = std::max(lastUse, cells_[cells_[i].head_].lastUse_);
    if (lastUse < oldestUse) {
      oldest = first;
      oldestUse = lastUse;
    }
  }
  return oldest;
}

void CTextCache::FreeRun(int head) {
  CTextCacheEntry& entry = cells_[head];
  for (int i = head; i < head + entry.cells_; ++i) cells_[i].head_ = i;
  entry.cells_ = 1;
  entry.lastUse_ = 0;
}

void CTextCache::Render(int head, int length, std::string_view text, Point size, Color shadowColor) {
  for (int i = head; i < head + length; ++i) {
    // The stretch may begin or end inside an old run, which is then freed whole, even the cells
    // outside the stretch. That happens at the first cell they share, so later turns of the loop
    // cannot undo a head_ already set.
    FreeRun(cells_[i].head_);
    cells_[i].head_ = head;
  }

  CTextCacheEntry& entry = cells_[head];
  const int margin = shadowColor != 0;
  size = {std::min(size.x, atlasSize_), std::min(size.y, rowHeight_)};
  entry.width_ = std::min(size.x + margin, atlasSize_);
  // At most rowHeight_ + 1, exactly the row pitch, so a shadow never reaches the row below.
  entry.height_ = size.y + margin;
  entry.cells_ = length;
  entry.lastUse_ = FrameTimer.FrameCount();
  entry.shadowColor_ = shadowColor;
  entry.text_ = text;

  // The whole run is wiped, or filtering would pull in the edge of the displaced text.
  const auto [x, y] = entry.origin_;
  entry.atlas_->DrawTextGdi(x, y, "", font_, 0, 0, length * kCellWidth, rowHeight_ + 1);
  entry.atlas_->DrawTextGdi(x, y, text, font_, kWhite, shadowColor, size.x, size.y);
}

void CTextCache::DrawAtlas(int x, int y, int index) const {
  // Bind leaves the window of the last text set, and the atlas is to be drawn whole.
  TextureWindow = {};
  atlases_.at(index).Draw(x, y);
}

CTextCache& TextCache() { return ProgramTextCache ? *ProgramTextCache : ProgramTextCache.emplace(); }

// Ends the life of every reference that TextCache or Get gave out. The next call of TextCache
// starts afresh with the default font.
void FreeTextCache() { ProgramTextCache.reset(); }

}  // namespace maravel
