// Textures from files, each loaded once however many plugins name it and freed with its last handle.
#pragma once

#include <memory>
#include <string_view>

#include "platform/graphics/resources.h"
#include "platform/system/files.h"

namespace maravel {

using TextureHandle = std::shared_ptr<const Texture>;

// Texels of the key colour become transparent; a key of 0 leaves the choice to the file's name.
// Both functions give null for what cannot be loaded.
class CTextureCache {
 public:
  static TextureHandle Get(const Path& directory, std::string_view name, Color colorKey = 0,
                           int mipLevels = 1);

  // One of the program's own: "OPENING" is Resource/OPENING.png.
  static TextureHandle GetResource(std::string_view name, Color colorKey = 0, int mipLevels = 1);
};

constexpr int MipLevels(bool mipMap) { return mipMap ? Texture::kFullMipChain : 1; }

// The key that a name asks for: "tree#B.bmp" black, "tree#W.bmp" white, "tree#FF00FF00.bmp" any. Else 0.
Color ParseColorKey(std::string_view name);

}  // namespace maravel
