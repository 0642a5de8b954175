// The driver's side of textures, geometry and render targets.
#pragma once

#include <optional>
#include <span>

#include "platform/graphics/gl/gl_object.h"
#include "platform/graphics/image.h"
#include "platform/graphics/render_state.h"
#include "platform/graphics/vertex.h"

namespace maravel {

// Where the shaders expect the fields of a vertex.
enum VertexAttribute : GLuint { kPosition, kNormal, kColor, kFirstLayer, kSecondLayer };

// Points the bound vertex array at the bound buffer.
void DescribeVertices(VertexFormat format);

constexpr GLenum DrawMode(Primitive primitive) {
  constexpr GLenum kModes[] = {GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                               GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
  return kModes[static_cast<int>(primitive)];
}

// Uploads go through a texture unit of their own, and so disturb no stage.
struct GlTexture {
  GlTexture(const Image& image, int mipLevels);

  void MarkEdited(Rect area);
  void UploadEdits(const Image& image);

  GlObject texture{GlObject::Kind::Texture};
  bool hasMips;
  std::optional<Rect> edited;
};

// Its vertex array is left bound, so it must be drawn next.
struct GlGeometry {
  GlGeometry(VertexFormat format, std::span<const std::byte> vertexBytes,
             std::span<const std::uint32_t> indexList);

  GlObject array{GlObject::Kind::VertexArray};
  GlObject vertices{GlObject::Kind::Buffer};
  GlObject indices{GlObject::Kind::Buffer};
  bool isIndexed;
};

// A picture with 24 bits of depth and 8 of stencil. Only Bind changes where drawing goes.
class GlFramebuffer {
 public:
  explicit GlFramebuffer(Point size);

  Point Size() const { return size_; }
  bool IsComplete() const;

  void Bind() const;
  Image ReadPixels() const;

  // Into `area` of the framebuffer that is bound for drawing, which has its first row at the bottom.
  void CopyToWindow(Rect area) const;

 private:
  void BindForReading() const;

  Point size_;
  GlObject framebuffer_{GlObject::Kind::Framebuffer};
  GlObject picture_{GlObject::Kind::Texture};
  GlObject depthAndStencil_{GlObject::Kind::Renderbuffer};
};

}  // namespace maravel
