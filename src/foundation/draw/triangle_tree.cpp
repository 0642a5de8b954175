/*
 * The constructor boxes each triangle, then AddNode halves the set again and again, reordering
 * triangles_ in place and appending nodes depth first. NearRay walks that array from front to back
 * without a stack, stepping into a box that is hit and jumping past one that is missed.
 */
#include "foundation/draw/triangle_tree.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

namespace maravel {
namespace {

constexpr std::size_t kLeafSize = 8;
constexpr std::array kAxes{&Vector3::x, &Vector3::y, &Vector3::z};

// Of a box's distance from the origin. Rounding must not lose a ray that runs along a triangle's edge.
constexpr float kSlack = 1e-4f;

Box LooseBoxAround(Vector3 a, Vector3 b, Vector3 c) {
  Box box = Box::Around(a);
  box.Include(b);
  box.Include(c);
  // A box whose corners lie about 1000 from the origin grows by 0.2 on every side.
  const float slack = kSlack * (Length(box.min) + Length(box.max));
  const Vector3 margin{slack, slack, slack};
  // A triangle that cannot be measured cannot be hit either, and must not upset the sorting.
  return std::isfinite(slack) ? Box{box.min - margin, box.max + margin} : Box{};
}

}  // namespace

bool RayHitsBox(Vector3 origin, Vector3 direction, const Box& box) {
  // Distances are in lengths of the direction. Starting at 0 rules out boxes behind the origin:
  // along x, a box from 2 to 4 gives 2 <= 4, one from -4 to -2 gives 0 > -2.
  float enters = 0, leaves = std::numeric_limits<float>::infinity();
  for (const auto axis : kAxes) {
    const float low = box.min.*axis - origin.*axis, high = box.max.*axis - origin.*axis,
                step = direction.*axis;
    if (step != 0) {
      enters = std::max(enters, std::min(low / step, high / step));
      leaves = std::min(leaves, std::max(low / step, high / step));
    } else if (low > 0 || high < 0) {
      return false;
    }
  }
  return enters <= leaves;
}

TriangleTree::TriangleTree(std::span<const Vector3> positions, std::span<const std::uint32_t> indices)
    : triangles_(indices.size() / 3) {
  std::vector<Box> boxes;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    boxes.push_back(
        LooseBoxAround(positions[indices[i]], positions[indices[i + 1]], positions[indices[i + 2]]));
  }
  std::iota(triangles_.begin(), triangles_.end(), 0u);
  if (!triangles_.empty()) AddNode(triangles_, boxes);
}

void TriangleTree::AddNode(std::span<std::uint32_t> triangles, std::span<const Box> boxes) {
  // Needs at least one triangle. The boxes are looked up by triangle number, since the order of
  // the span changes.
  Box bounds = boxes[triangles.front()];
  for (const std::uint32_t triangle : triangles) {
    bounds.Include(boxes[triangle].min);
    bounds.Include(boxes[triangle].max);
  }
  // An index, because the recursion grows nodes_ and may move its elements.
  const std::size_t node = nodes_.size();
  nodes_.push_back({bounds});

  if (triangles.size() <= kLeafSize) {
    nodes_[node].triangles = triangles;
  } else {
    const Vector3 size = bounds.max - bounds.min;
    const auto longest = std::ranges::max(kAxes, {}, [&](auto axis) { return size.*axis; });
    // Splitting by number, 9 into 4 and 5, ends the recursion even where all centres coincide.
    const auto middle = triangles.begin() + std::ssize(triangles) / 2;
    std::ranges::nth_element(triangles, middle, {},
                             [&](std::uint32_t triangle) { return boxes[triangle].Center().*longest; });
    AddNode({triangles.begin(), middle}, boxes);
    AddNode({middle, triangles.end()}, boxes);
  }
  // Known only once both halves have been added.
  nodes_[node].next = nodes_.size();
}

std::vector<std::uint32_t> TriangleTree::NearRay(Vector3 origin, Vector3 direction) const {
  std::vector<std::uint32_t> found;
  for (std::size_t at = 0; at < nodes_.size();) {
    const Node& node = nodes_[at];
    const bool hit = RayHitsBox(origin, direction, node.bounds);
    if (hit) found.insert(found.end(), node.triangles.begin(), node.triangles.end());
    at = hit ? at + 1 : node.next;
  }
  // The splitting has shuffled the numbers.
  std::ranges::sort(found);
  return found;
}

}  // namespace maravel
