/*
 * Keeps the memory side of textures and geometry, with uploaded_ empty until a device copy exists.
 */
#include "platform/graphics/resources.h"

#include "platform/graphics/gl/gl_resources.h"
#include "platform/graphics/graphics_device.h"

namespace maravel {

Texture::Texture(Image image, int mipLevels) : image_(std::move(image)), mipLevels_(mipLevels) {}

Texture::~Texture() { GraphicsDevice::Forget(*this); }

Image& Texture::Edit(Rect area) {
  // Without an uploaded copy there is nothing to mark as outdated.
  if (uploaded_) uploaded_->MarkEdited(area);
  return image_;
}

// Without indices, bytes over stride give the count: 48 bytes at a stride of 12 make 4.
Geometry::Geometry(VertexFormat format, std::span<const std::byte> vertices,
                   std::span<const std::uint32_t> indices)
    : format_(format),
      count_(static_cast<int>(indices.empty() ? vertices.size() / format.Stride() : indices.size())),
      vertices_(vertices.begin(), vertices.end()),
      indices_(indices.begin(), indices.end()) {}

// Defined here because unique_ptr needs the complete GlGeometry to delete it.
Geometry::~Geometry() = default;

}  // namespace maravel
