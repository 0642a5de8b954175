// Lines, quads and triangles collected one by one and drawn a block at a time. What changes every frame is
// drawn from memory; what stands still is built into device buffers, and skipped while out of view.
#pragma once

#include <array>
#include <vector>

#include "foundation/draw/vertex_buffer.h"

namespace maravel {

// `kCorners` is 2 for lines, 3 for triangles and 4 for quads.
template <Vertex V, int kCorners>
class Batch {
 public:
  static constexpr int kVerticesPerElement = kCorners == 4 ? 6 : kCorners;
  static constexpr int kMaxCapacity = 65535 / kVerticesPerElement;

  // `capacity` is in elements a block. The texture must outlive the batch.
  explicit Batch(int capacity = kMaxCapacity, const Texture* texture = nullptr);

  void Add(const V& from, const V& to) requires(kCorners == 2) { Append({from, to}); }
  void Add(const V& a, const V& b, const V& c) requires(kCorners == 3) { Append({a, b, c}); }
  void Add(const V& a, const V& b, const V& c, const V& d) requires(kCorners == 4) {
    Append({a, b, c, c, d, a});
  }

  // A lit line takes the light as level ground does.
  void Add(decltype(V::position) from, decltype(V::position) to, Color color1,
           Color color2) requires(kCorners == 2) {
    if constexpr (V::kFormat.normal) {
      Append({V{from, kAxisY, color1}, V{to, kAxisY, color2}});
    } else {
      Append({V{from, color1}, V{to, color2}});
    }
  }

  // The next element begins a new block. Blocks are skipped whole, so keep far-apart things apart.
  void Split() { room_ = 0; }

  // Moves what has been added so far into device buffers. Needs no device.
  void BuildBuffer();

  // Sets the texture of stage 0. Screen lines appear in the order of adding, all else newest block first.
  void Draw() const;

  void Clear();  // Keeps the memory for the next frame.
  void Free();

  int Count() const { return count_; }
  int BlockCount() const { return blockCount_; }

 private:
  struct Block {
    std::vector<V> vertices;  // Empty once built.
    CVertexBuffer buffer;
    Box bounds;
  };

  void Append(const std::array<V, kVerticesPerElement>& element) {
    if (room_ == 0) StartBlock();
    std::vector<V>& vertices = blocks_[blockCount_ - 1].vertices;
    vertices.insert(vertices.end(), element.begin(), element.end());
    --room_;
    ++count_;
  }
  void StartBlock();
  static void DrawBlock(const Block& block);

  std::vector<Block> blocks_;  // Those from blockCount_ on are spare.
  const Texture* texture_;
  int capacity_;
  int blockCount_ = 0, count_ = 0;
  int room_ = 0;  // Elements that the newest block can still take.
};

using CLineBatch2D = Batch<ScreenVertex, 2>;
using CLineBatch = Batch<WorldVertex, 2>;
using CLitLineBatch = Batch<LitVertex, 2>;
using CQuadBatch = Batch<LitVertex, 4>;
using CTexQuadBatch = Batch<LitTexturedVertex, 4>;
using CTriangleBatch = Batch<BareVertex, 3>;

}  // namespace maravel
