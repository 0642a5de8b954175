/*
 * Collects elements into blocks and draws each block either straight from its vertices or, after
 * BuildBuffer, from its device buffer. A block that has vertices counts as unbuilt, and room_ at 0
 * makes the next Append start a block; the methods steer each other through these two. The
 * template bodies are here, so other files can use only the combinations instantiated at the end.
 */
#include "foundation/draw/batch.h"

#include <algorithm>

#include "foundation/device/device.h"
#include "foundation/draw/render_target.h"

namespace maravel {
namespace {

// A tile is drawn N times too large, so a line of one pixel would all but vanish from the finished picture.
// Drawing it once through each of N x N slightly shifted projections gives it back its width.
template <class Draw>
void DrawThickened(Draw draw) {
  const TiledCapture& capture = HighQualityCaptureState;
  for (int row = 0; row < capture.tileCount; ++row) {
    for (int column = 0; column < capture.tileCount; ++column) {
      Device->SetProjection(capture.projections[row][column]);
      draw();
    }
  }
  Device->SetProjection(ProjectionMatrix);
}

}  // namespace

// The capacity is at least 1, because Append takes one from room_ right after StartBlock and tests
// it only for 0. Quads stop at 65535 / 6 = 10922.
template <Vertex V, int kCorners>
Batch<V, kCorners>::Batch(int capacity, const Texture* texture)
    : texture_(texture), capacity_(std::clamp(capacity, 1, kMaxCapacity)) {}

template <Vertex V, int kCorners>
void Batch<V, kCorners>::StartBlock() {
  // Clear leaves its blocks behind as spares, which are used up before the vector grows.
  if (blockCount_ == std::ssize(blocks_)) blocks_.emplace_back();
  ++blockCount_;
  room_ = capacity_;
}

template <Vertex V, int kCorners>
void Batch<V, kCorners>::BuildBuffer() {
  for (Block& block : blocks_) {
    if (block.vertices.empty()) continue;
    if constexpr (!V::kFormat.screen) {
      block.bounds = Box::Around(block.vertices.front().position);
      for (const V& vertex : block.vertices) block.bounds.Include(vertex.position);
    }
    block.buffer.Create(std::span<const V>(block.vertices));
    // A new vector gives the memory back, which clear() would not.
    block.vertices = std::vector<V>();
  }
  // Elements added to a built block would hide its buffer, since DrawBlock prefers vertices.
  Split();
}

template <Vertex V, int kCorners>
void Batch<V, kCorners>::DrawBlock(const Block& block) {
  if (!block.vertices.empty()) {
    Device->Draw(kCorners == 2 ? Primitive::Lines : Primitive::Triangles, block.vertices);
  } else if (V::kFormat.screen || Device->MayBeVisible(block.bounds)) {
    kCorners == 2 ? block.buffer.DrawLines() : block.buffer.DrawTriangles();
  }
}

template <Vertex V, int kCorners>
void Batch<V, kCorners>::Draw() const {
  Device->SetTexture(texture_);
  const auto drawBlocks = [this] {
    // Of three blocks, screen lines draw 0, 1, 2 and the others 2, 1, 0.
    for (int i = 0; i < blockCount_; ++i) DrawBlock(blocks_[V::kFormat.screen ? i : blockCount_ - 1 - i]);
  };
  if (std::is_same_v<Batch, CLitLineBatch> && HighQualityCaptureState.active) {
    DrawThickened(drawBlocks);
  } else {
    drawBlocks();
  }
}

template <Vertex V, int kCorners>
void Batch<V, kCorners>::Clear() {
  for (Block& block : blocks_) {
    block.vertices.clear();
    block.buffer.Release();
  }
  blockCount_ = count_ = room_ = 0;
}

template <Vertex V, int kCorners>
void Batch<V, kCorners>::Free() {
  blocks_.clear();
  Clear();
}

template class Batch<ScreenVertex, 2>;
template class Batch<WorldVertex, 2>;
template class Batch<LitVertex, 2>;
template class Batch<LitVertex, 4>;
template class Batch<LitTexturedVertex, 4>;
template class Batch<BareVertex, 3>;

}  // namespace maravel
