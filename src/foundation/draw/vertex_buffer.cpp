/*
 * Turns a count of primitives into a count of vertices and draws that many from the start of the
 * buffer.
 */
#include "foundation/draw/vertex_buffer.h"

#include <algorithm>

#include "foundation/device/device.h"

namespace maravel {
namespace {

int VerticesOf(Primitive primitive, int count) {
  switch (primitive) {
    case Primitive::Points: return count;
    case Primitive::Lines: return count * 2;
    case Primitive::LineStrip: return count + 1;
    case Primitive::Triangles: return count * 3;
    // Strips and fans: each triangle after the first adds one vertex.
    default: return count + 2;
  }
}

}  // namespace

void CVertexBuffer::DrawPrimitives(Primitive primitive, int count) const {
  if (!geometry_ || count <= 0) return;
  // A count too large for the buffer is cut to what it holds.
  Device->Draw(primitive, *geometry_, 0, std::min(VerticesOf(primitive, count), VertexCount()));
}

}  // namespace maravel
