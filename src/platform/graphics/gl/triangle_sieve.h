// Sorts out the triangles that cannot colour a pixel: those that face away, lie outside the viewport or fall
// between pixel centres. In a wide view that is most of them, and a software rasteriser takes several times
// as long to find it out. The picture stays the same: a triangle in doubt is kept.
#pragma once

#include <span>
#include <vector>

#include "platform/graphics/draw_state.h"

namespace maravel {

class TriangleSieve {
 public:
  // The indices of the triangles that are left, in their order; good until the next call. Each vertex is
  // `stride` bytes long and begins with its position in the model.
  std::span<const std::uint32_t> Sift(const DrawState& state, std::span<const std::byte> vertices,
                                      std::size_t stride, std::span<const std::uint32_t> indices);

 private:
  std::vector<std::uint32_t> kept_;
};

}  // namespace maravel
