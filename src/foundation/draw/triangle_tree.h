// The triangles of a mesh in nested boxes, so that a ray is tested only against the few that lie in its way.
// Every pier and every point of a chain sends one at a ground of many thousands.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/vector.h"

namespace maravel {

bool RayHitsBox(Vector3 origin, Vector3 direction, const Box& box);

class TriangleTree {
 public:
  // Three indices a triangle.
  TriangleTree(std::span<const Vector3> positions, std::span<const std::uint32_t> indices);
  TriangleTree(const TriangleTree&) = delete;
  TriangleTree& operator=(const TriangleTree&) = delete;

  // The numbers of all triangles that the ray hits, among some that it does not, in ascending order.
  std::vector<std::uint32_t> NearRay(Vector3 origin, Vector3 direction) const;

 private:
  // A node is followed by all those inside it.
  struct Node {
    Box bounds;
    std::span<const std::uint32_t> triangles{};  // Only a leaf has any.
    std::size_t next = 0;                        // The first node that is not inside it.
  };

  void AddNode(std::span<std::uint32_t> triangles, std::span<const Box> boxes);

  std::vector<std::uint32_t> triangles_;
  std::vector<Node> nodes_;
};

}  // namespace maravel
