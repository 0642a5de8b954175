// Vertices kept on the device, to be drawn many times. An empty buffer draws nothing.
#pragma once

#include <memory>
#include <span>

#include "platform/graphics/render_state.h"
#include "platform/graphics/resources.h"

namespace maravel {

class CVertexBuffer {
 public:
  template <Vertex V>
  void Create(std::span<const V> vertices) {
    geometry_ = std::make_unique<Geometry>(vertices);
  }
  void Release() { geometry_.reset(); }

  int VertexCount() const { return geometry_ ? geometry_->Count() : 0; }

  void DrawPoints() const { DrawPrimitives(Primitive::Points, VertexCount()); }
  void DrawLines() const { DrawPrimitives(Primitive::Lines, VertexCount() / 2); }
  void DrawTriangles() const { DrawPrimitives(Primitive::Triangles, VertexCount() / 3); }
  void DrawLineStrip(int count) const { DrawPrimitives(Primitive::LineStrip, count); }
  void DrawTriangleStrip(int count) const { DrawPrimitives(Primitive::TriangleStrip, count); }
  void DrawTriangleFan(int count) const { DrawPrimitives(Primitive::TriangleFan, count); }

  // `count` is in points, lines or triangles.
  void DrawPrimitives(Primitive primitive, int count) const;

 private:
  std::unique_ptr<Geometry> geometry_;
};

}  // namespace maravel
