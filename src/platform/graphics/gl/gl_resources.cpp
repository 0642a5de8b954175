/*
 * Moves pictures and vertices between memory and OpenGL objects. Textures collect their edits as
 * one rectangle and send it when asked; geometry records its layout in a vertex array; a
 * framebuffer is drawn to, read back or copied to the window. The functions work through OpenGL's
 * current bindings, so the order of their calls matters, and they leave behind what they bound.
 */
#include "platform/graphics/gl/gl_resources.h"

#include <algorithm>

#include "platform/graphics/draw_state.h"

namespace maravel {
namespace {

// Together they describe a Color.
constexpr GLenum kPixelOrder = GL_BGRA;
// Read as a whole 32-bit number, with blue in the lowest byte and alpha in the highest, whatever
// the byte order of the machine.
constexpr GLenum kPixelType = GL_UNSIGNED_INT_8_8_8_8_REV;

// Uses the unit just past those of the texture stages, so an upload leaves their bindings alone.
// That unit stays the active one.
void BindForUpload(const GlObject& texture) {
  glActiveTexture(GL_TEXTURE0 + kTextureStageCount);
  glBindTexture(GL_TEXTURE_2D, texture.Name());
}

// The unsized format lets the driver keep our byte order.
void AllocateTexture(const GlObject& texture, Point size, const Color* pixels) {
  BindForUpload(texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, kPixelOrder, kPixelType, pixels);
}

}  // namespace

// Expects the vertex array and the vertex buffer to be bound. The order of the calls is the order
// of the fields in memory: with a position in space, a normal, a colour and one layer, they start
// at bytes 0, 12, 24 and 28.
void DescribeVertices(VertexFormat format) {
  std::uintptr_t offset = 0;
  const auto add = [&](GLuint attribute, GLint size, GLenum type, std::size_t bytes) {
    glEnableVertexAttribArray(attribute);
    // Whatever is not a float is normalised: a colour byte of 255 arrives as 1.
    glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, format.Stride(),
                          reinterpret_cast<const void*>(offset));
    offset += bytes;
  };
  const auto addFloats = [&](GLuint attribute, int count) {
    add(attribute, count, GL_FLOAT, count * sizeof(float));
  };
  addFloats(kPosition, format.screen ? 2 : 3);
  if (format.normal) addFloats(kNormal, 3);
  if (format.color) add(kColor, GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Color));
  for (GLuint layer = 0; layer < format.layers; ++layer) addFloats(kFirstLayer + layer, 2);
}

GlTexture::GlTexture(const Image& image, int mipLevels) : hasMips(mipLevels != 1) {
  AllocateTexture(texture, {image.width, image.height}, image.pixels.data());
  // 0 levels means the full chain and leaves OpenGL's own limit; 1 means the picture alone. This
  // has to precede the generation of mips, which stops at the level set here.
  if (mipLevels > 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipLevels - 1);
  if (hasMips) glGenerateMipmap(GL_TEXTURE_2D);
}

// Keeps one rectangle around all edits: 4 x 4 at (0, 0) and 2 x 2 at (10, 2) become 12 x 4 at (0,
// 0). The pixels between are merely sent again.
void GlTexture::MarkEdited(Rect area) {
  const Rect old = edited.value_or(area);
  const int x = std::min(old.x, area.x), y = std::min(old.y, area.y);
  edited = Rect{x, y, std::max(old.Right(), area.Right()) - x, std::max(old.Bottom(), area.Bottom()) - y};
}

// Call it only while `edited` is set. The area is cut to the image, and forgotten even if nothing
// of it is left.
void GlTexture::UploadEdits(const Image& image) {
  const int x = std::max(edited->x, 0), y = std::max(edited->y, 0);
  const int width = std::min(edited->Right(), image.width) - x;
  const int height = std::min(edited->Bottom(), image.height) - y;
  edited.reset();
  if (width <= 0 || height <= 0) return;

  BindForUpload(texture);
  // The rows of the area lie a whole image width apart in memory. Set back afterwards, for the
  // setting would hold for every later upload.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, kPixelOrder, kPixelType,
                  &image.pixels[static_cast<std::size_t>(y) * image.width + x]);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (hasMips) glGenerateMipmap(GL_TEXTURE_2D);
}

GlGeometry::GlGeometry(VertexFormat format, std::span<const std::byte> vertexBytes,
                       std::span<const std::uint32_t> indexList)
    : isIndexed(!indexList.empty()) {
  // Bound first, because it records both the attributes and the index buffer that are set below.
  glBindVertexArray(array.Name());
  glBindBuffer(GL_ARRAY_BUFFER, vertices.Name());
  glBufferData(GL_ARRAY_BUFFER, vertexBytes.size(), vertexBytes.data(), GL_STATIC_DRAW);
  DescribeVertices(format);
  if (!isIndexed) return;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Name());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexList.size_bytes(), indexList.data(), GL_STATIC_DRAW);
}

GlFramebuffer::GlFramebuffer(Point size) : size_(size) {
  AllocateTexture(picture_, size, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depthAndStencil_.Name());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);

  // Attaching by way of the read binding leaves the framebuffer that is being drawn to in place.
  BindForReading();
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_.Name(), 0);
  glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthAndStencil_.Name());
}

bool GlFramebuffer::IsComplete() const {
  BindForReading();
  return glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlFramebuffer::Bind() const { glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_.Name()); }

void GlFramebuffer::BindForReading() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Name()); }

Image GlFramebuffer::ReadPixels() const {
  Image image(size_.x, size_.y);
  BindForReading();
  glReadPixels(0, 0, size_.x, size_.y, kPixelOrder, kPixelType, image.pixels.data());
  for (Color& pixel : image.pixels) pixel |= kBlack;
  return image;
}

void GlFramebuffer::CopyToWindow(Rect area) const {
  // Whole multiples keep pixels sharp: 640 x 480 to 1280 x 960 takes the nearest, to 1000 x 750 it
  // blends.
  const bool wholeMultiple = area.width % size_.x == 0 && area.height % size_.y == 0;
  BindForReading();
  // Top and bottom are swapped, since row 0 of the picture is its top while the window's rows
  // count upward. It goes to whichever framebuffer is bound for drawing.
  glBlitFramebuffer(0, 0, size_.x, size_.y, area.x, area.Bottom(), area.Right(), area.y, GL_COLOR_BUFFER_BIT,
                    wholeMultiple ? GL_NEAREST : GL_LINEAR);
}

}  // namespace maravel
