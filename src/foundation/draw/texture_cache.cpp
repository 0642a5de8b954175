/*
 * Both ways of asking for a texture end in one function with a single static cache, keyed by file,
 * colour key and mip levels. What it lacks is decoded, keyed, shrunk if need be and uploaded, in
 * that order.
 */
#include "foundation/draw/texture_cache.h"

#include <algorithm>
#include <charconv>

#include "foundation/core/text.h"
#include "foundation/device/device.h"
#include "foundation/draw/dib.h"
#include "foundation/draw/resource_cache.h"
#include "platform/formats/image_file.h"

namespace maravel {
namespace {

// A texture beyond the driver's limit would draw black. One side may have to give up the aspect to keep a
// pixel.
void FitToDevice(Image& image) {
  const int limit = Device ? Device->Capabilities().maxTextureSize : 0;
  // Without a device, or a limit from it, the image keeps its size.
  if (limit <= 0 || std::max(image.width, image.height) <= limit) return;
  const double scale = static_cast<double>(limit) / std::max(image.width, image.height);
  // With a limit of 2048, an image of 8192 x 1 is scaled by a quarter; its height would round to 0
  // and is held at 1.
  const auto side = [&](int length) { return std::clamp(RoundToInt(length * scale), 1, limit); };
  const int width = side(image.width), height = side(image.height);
  Log("\tscaled from %d x %d to %d x %d, the largest that the device holds\n", image.width, image.height,
      width, height);
  image = ScaleImage(image, width, height);
}

TextureHandle GetTexture(const Path& file, std::string logName, Color colorKey, int mipLevels) {
  static ResourceCache<const Texture> cache;
  // Settled before the lookup, so that a key from the name and the same key given outright reach
  // the cache alike. It also has to read logName before that is moved away.
  if (colorKey == 0) colorKey = ParseColorKey(logName);
  return cache.Get(file, std::move(logName), colorKey, mipLevels, [&]() -> std::unique_ptr<Texture> {
    std::optional<Image> image = DecodeFile(file, DecodeImage, kMaxImageFileBytes);
    if (!image) return nullptr;
    // Applied at full size, before scaling could blend the key colour with its neighbours.
    ApplyColorKey(*image, colorKey);
    FitToDevice(*image);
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
  // Without a dot the whole suffix stays, so names of resources, which carry no extension, can
  // have a key too.
  suffix = suffix.substr(0, FindLastChar(suffix, "."));

  if (EqualsNoCase(suffix, "B")) return kBlack;
  if (EqualsNoCase(suffix, "W")) return kWhite;
  Color key = 0;
  // Other lengths, as in "tree#2.bmp", are taken as part of an ordinary name and leave the key at
  // 0.
  if (suffix.size() == 8) std::from_chars(suffix.data(), suffix.data() + suffix.size(), key, 16);
  return key;
}

}  // namespace maravel
