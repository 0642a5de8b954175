// Which edges the triangles of a mesh share, so that its outline under any light is found in one pass.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/vector.h"

namespace maravel {

struct MeshEdges {
  struct Edge {
    std::uint32_t from, to;  // Vertex indices.
  };
  struct Side {
    std::uint32_t edge;
    int winding;  // 1 along the edge, -1 against it, 0 when it has no length.
  };
  struct Face {
    Vector3 inward;  // The reverse of the normal, of any length.
    std::array<Side, 3> sides;
  };

  // Vertices in one place count as one: a seam of normals or texture coordinates is no gap in the surface.
  MeshEdges(std::span<const Vector3> positions, std::span<const std::uint32_t> indices);

  std::vector<Edge> edges;
  std::vector<Face> faces;
};

}  // namespace maravel
