/*
 * Sends vertices to the driver in as few draws as it can. Small draws are rewritten as plain lists
 * and gathered in memory until the format or kind of list changes, the room runs out or a flush is
 * asked for. Those lists and the larger draws are then copied into a ring buffer and drawn from
 * there. Geometry that has its own buffers is drawn directly, after a flush that keeps the order
 * of drawing.
 */
#include "platform/graphics/gl/vertex_stream.h"

#include <algorithm>
#include <cstring>

namespace maravel {
namespace {

// Even grown threefold, the largest gathered draw takes 12 KiB of the 256 KiB, so after a flush
// there is always room for it.
constexpr std::size_t kLargestGatheredDraw = 4 << 10;
constexpr std::size_t kGatherCapacity = 256 << 10;
constexpr std::size_t kSmallestRing = 4 << 20;

// A strip or a fan takes up to three times its room as a list.
constexpr std::size_t kListGrowth = 3;

constexpr Primitive ListOf(Primitive primitive) {
  switch (primitive) {
    case Primitive::Points: return Primitive::Points;
    case Primitive::Lines:
    case Primitive::LineStrip: return Primitive::Lines;
    default: return Primitive::Triangles;
  }
}

}  // namespace

VertexStream::VertexStream() : gathered_(kGatherCapacity) {}

void VertexStream::Draw(Primitive primitive, VertexFormat format, std::span<const std::byte> vertices) {
  if (vertices.size() > kLargestGatheredDraw) {
    // What was gathered earlier must be drawn earlier. The large draw then goes out with its own
    // primitive, since nothing will be joined to it.
    Flush();
    Submit(primitive, format, vertices);
    return;
  }
  const bool fits = gatheredBytes_ + kListGrowth * vertices.size() <= gathered_.size();
  // The flush must come before the two assignments below, because the gathered vertices are
  // submitted with the old list and format.
  if (!fits || ListOf(primitive) != gatheredList_ || format != gatheredFormat_) Flush();
  gatheredList_ = ListOf(primitive);
  gatheredFormat_ = format;
  Gather(primitive, vertices);
}

// Only whole primitives are kept: of 5 vertices given as lines, 4 are copied. A leftover vertex
// would shift the grouping of every draw gathered after it.
void VertexStream::Gather(Primitive primitive, std::span<const std::byte> vertices) {
  const std::size_t stride = gatheredFormat_.Stride(), count = vertices.size() / stride;
  const auto append = [&](std::size_t first, std::size_t run) {
    std::memcpy(&gathered_[gatheredBytes_], &vertices[first * stride], run * stride);
    gatheredBytes_ += run * stride;
  };
  switch (primitive) {
    case Primitive::Points: append(0, count); break;
    case Primitive::Lines: append(0, count - count % 2); break;
    case Primitive::Triangles: append(0, count - count % 3); break;
    case Primitive::LineStrip:
      for (std::size_t i = 0; i + 1 < count; ++i) append(i, 2);
      break;
    case Primitive::TriangleStrip:
      // Every second triangle of a strip is turned over, to keep the winding.
      for (std::size_t i = 0; i + 2 < count; ++i) {
        // Four vertices give 0 1 2, then 2 1 3.
        append(i + i % 2, 1);
        append(i + 1 - i % 2, 1);
        append(i + 2, 1);
      }
      break;
    case Primitive::TriangleFan:
      // Four vertices give 0 1 2, then 0 2 3.
      for (std::size_t i = 1; i + 1 < count; ++i) {
        append(0, 1);
        append(i, 2);
      }
      break;
  }
}

void VertexStream::SubmitGathered() {
  Submit(gatheredList_, gatheredFormat_, std::span(gathered_).first(gatheredBytes_));
  gatheredBytes_ = 0;
}

void VertexStream::Submit(Primitive primitive, VertexFormat format, std::span<const std::byte> vertices) {
  const std::size_t stride = format.Stride();
  // The ring must be bound first: Upload maps the bound buffer, and a new vertex array is pointed
  // at it.
  glBindBuffer(GL_ARRAY_BUFFER, ring_.Name());
  const std::size_t first = Upload(vertices, stride);
  BindArrayFor(format);
  glDrawArrays(DrawMode(primitive), static_cast<GLint>(first),
               static_cast<GLsizei>(vertices.size() / stride));
  ++drawCalls_;
}

// Returns the number of the first vertex. No byte of the ring is written twice, so nothing waits for a
// draw to finish: a full ring is left to the driver and a new one begun.
std::size_t VertexStream::Upload(std::span<const std::byte> vertices, std::size_t stride) {
  // Rounds up to a whole vertex, as glDrawArrays counts in vertices. With 100 bytes used and a
  // stride of 24, the first is vertex 5, at byte 120.
  std::size_t first = (ringUsed_ + stride - 1) / stride;
  if (first * stride + vertices.size() > ringSize_) {
    // A draw larger than the ring enlarges it, and it never shrinks. The buffer keeps its name, so
    // vertex arrays that point at it stay valid.
    ringSize_ = std::max({ringSize_, kSmallestRing, vertices.size()});
    glBufferData(GL_ARRAY_BUFFER, ringSize_, nullptr, GL_STREAM_DRAW);
    first = 0;
  }
  constexpr GLbitfield kAccess = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
  if (void* const room = glMapBufferRange(GL_ARRAY_BUFFER, first * stride, vertices.size(), kAccess)) {
    std::memcpy(room, vertices.data(), vertices.size());
    glUnmapBuffer(GL_ARRAY_BUFFER);
  }
  ringUsed_ = first * stride + vertices.size();
  return first;
}

void VertexStream::BindArrayFor(VertexFormat format) {
  // Each format has a slot of its own: normal, colour and one layer give 2 + 4 + 8 = 14. Layers
  // come last because their number can exceed one.
  std::optional<GlObject>& array =
      arrays_[format.screen + 2 * format.normal + 4 * format.color + 8 * format.layers];
  const bool isNew = !array;
  if (isNew) array.emplace(GlObject::Kind::VertexArray);
  BindArray(*array);
  // Describes the array that is bound, so it must follow BindArray. Once is enough, as the array
  // remembers the layout.
  if (isNew) DescribeVertices(format);
}

void VertexStream::BindArray(const GlObject& array) {
  if (array.Serial() == boundArray_) return;
  glBindVertexArray(array.Name());
  boundArray_ = array.Serial();
}

void VertexStream::Draw(Primitive primitive, const GlGeometry& geometry, int first, int count) {
  Flush();
  BindArray(geometry.array);
  if (geometry.isIndexed) {
    // With an index buffer bound, the pointer is an offset in bytes: first 6 becomes 24.
    glDrawElements(DrawMode(primitive), count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
  } else {
    glDrawArrays(DrawMode(primitive), first, count);
  }
  ++drawCalls_;
}

void VertexStream::DrawTriangles(const GlGeometry& geometry, std::span<const std::uint32_t> indices) {
  Flush();
  BindArray(geometry.array);
  // This binding belongs to the bound vertex array, so the geometry's array must be bound before
  // it. The geometry's own indices are put back after the draw, or its next plain draw would read
  // the sifted ones.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
  if (indices.size_bytes() > indicesSize_) {
    indicesSize_ = indices.size_bytes();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indicesSize_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indices.size_bytes(), indices.data());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.indices.Name());
  ++drawCalls_;
}

}  // namespace maravel
