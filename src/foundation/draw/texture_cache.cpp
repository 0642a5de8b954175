#include "foundation/draw/texture_cache.h"

#include <charconv>

#include "foundation/core/text.h"
#include "foundation/draw/resource_cache.h"
#include "platform/formats/image_file.h"

namespace maravel {
namespace {

TextureHandle GetTexture(const Path& file, std::string logName, Color colorKey, int mipLevels) {
  static ResourceCache<const Texture> cache;
  if (colorKey == 0) colorKey = ParseColorKey(logName);
  return cache.Get(file, std::move(logName), colorKey, mipLevels, [&]() -> std::unique_ptr<Texture> {
    std::optional<Image> image = DecodeFile(file, DecodeImage);
    if (!image) return nullptr;
    ApplyColorKey(*image, colorKey);
    return std::make_unique<Texture>(std::move(*image), mipLevels);
  });
}

}  // namespace

TextureHandle CTextureCache::Get(const Path& directory, std::string_view name, Color colorKey,
                                 int mipLevels) {
  const Path file = ResolvePath(directory, name);
  return GetTexture(file, PathText(file), colorKey, mipLevels);
}

TextureHandle CTextureCache::GetResource(std::string_view name, Color colorKey, int mipLevels) {
  return GetTexture(ResourceFile(name, ".png"), std::string(name), colorKey, mipLevels);
}

Color ParseColorKey(std::string_view name) {
  name = GetFileNamePart(name);
  const std::size_t mark = FindLastChar(name, "#");
  if (mark == std::string_view::npos) return 0;
  std::string_view suffix = name.substr(mark + 1);
  suffix = suffix.substr(0, FindLastChar(suffix, "."));

  if (EqualsNoCase(suffix, "B")) return kBlack;
  if (EqualsNoCase(suffix, "W")) return kWhite;
  Color key = 0;
  if (suffix.size() == 8) std::from_chars(suffix.data(), suffix.data() + suffix.size(), key, 16);
  return key;
}

}  // namespace maravel
