// One texture, either borrowed from the cache or made blank to have text written into it.
#pragma once

#include "foundation/draw/texture_cache.h"
#include "platform/graphics/font.h"

namespace maravel {

class CPicture {
 public:
  bool LoadFromResource(std::string_view name, Color colorKey = 0, int mipLevels = 1);
  bool LoadFromFile(const Path& directory, std::string_view name, Color colorKey = 0, int mipLevels = 1);
  // Each side is raised to a power of two.
  bool Create(int width, int height);
  void Release();

  const Texture* GetTexture() const { return own_ ? own_.get() : borrowed_.get(); }
  int Width() const { return GetTexture() ? GetTexture()->Width() : 0; }
  int Height() const { return GetTexture() ? GetTexture()->Height() : 0; }

  // Replaces width x height texels of a created picture, or one more each way when there is a shadow
  // colour. A negative width stands for the text's own size.
  bool DrawTextGdi(int x, int y, std::string_view text, const Font& font, Color color, Color shadowColor,
                   int width = -1, int height = -1);

  // At its own size, through the current TextureWindow.
  void Draw(int x, int y) const;

 private:
  std::unique_ptr<Texture> own_;
  TextureHandle borrowed_;
};

inline Point MeasureTextGdi(std::string_view text, const Font& font) { return font.Measure(text); }

}  // namespace maravel
