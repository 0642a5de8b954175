/*
 * Finds how deep a shadow must reach before the ground hides it for good. Survey lists the
 * ground's models and has them mapped when the list differs from the last one. MapModels lays a
 * grid over them, and Under sweeps a caster's box along the light and takes the lowest cell on its
 * way. An empty grid gives no floor.
 */
#include "foundation/draw/shadow_floor.h"

#include <algorithm>
#include <limits>

#include "foundation/draw/frame.h"

namespace maravel {
namespace {

constexpr int kCells = 512;  // Along each side.
constexpr float kNoGround = std::numeric_limits<float>::infinity();
constexpr float kBurial = 0.25f;        // Metres. Keeps a volume's open end clear of the ground's own depth.
constexpr float kLeastDescent = 0.01f;  // Of the light, for each metre that it travels.

}  // namespace

Box SweepDown(const Box& box, Vector3 lightDirection, float height) {
  // The top has the furthest to fall: from 10 down to 0 under a light whose y is -0.5, that takes
  // 20 times the light vector.
  const Vector3 fall = lightDirection * std::max((height - box.max.y) / lightDirection.y, 0.0f);
  Box swept = box;
  swept.Include(box.min + fall);
  swept.Include(box.max + fall);
  // The bottom fell as far as the top and so went past the height: a box from 2 to 10 would reach
  // -8 instead of 0.
  swept.min.y = std::min(box.min.y, height);
  return swept;
}

void ShadowFloor::Survey(std::span<const CFrame> ground) {
  surveyed_.clear();
  for (const CFrame& frame : ground) {
    const CMesh* const mesh = frame.GetMesh();
    if (mesh && !mesh->Indices().empty())
      surveyed_.push_back({mesh, mesh->Indices().size(), frame.GetWorldMatrix()});
  }
  if (surveyed_ == mapped_) return;
  mapped_ = surveyed_;
  MapModels();
}

void ShadowFloor::MapModels() {
  heights_.clear();
  std::vector<Box> triangles;
  for (const auto& [mesh, indexCount, world] : mapped_) {
    for (std::size_t i = 0; i < indexCount; ++i) {
      const Vector3 corner = TransformPoint(mesh->Positions()[mesh->Indices()[i]], world);
      // The grid is empty by now, so such ground gives no floor until the list of models changes.
      if (!IsFinite(corner)) return;
      if (triangles.empty()) bounds_ = Box::Around(corner);
      if (i % 3 == 0) triangles.push_back(Box::Around(corner));
      triangles.back().Include(corner);
      bounds_.Include(corner);
    }
  }
  if (triangles.empty()) return;

  heights_.assign(kCells * kCells, kNoGround);
  for (const Box& triangle : triangles) {
    // The triangle's lowest point goes into all cells that its box touches, so a slope counts at
    // its lowest.
    const Point first = CellAt(triangle.min), last = CellAt(triangle.max);
    for (int row = first.y; row <= last.y; ++row) {
      for (float& height : std::span(heights_).subspan(row * kCells + first.x, last.x - first.x + 1))
        height = std::min(height, triangle.min.y);
    }
  }
}

Point ShadowFloor::CellAt(Vector3 point) const {
  const auto cell = [](float at, float min, float max) {
    // A point on the far border gives 512 and is brought back to 511.
    return std::clamp(ToInt(kCells * (at - min) / (max - min)), 0, kCells - 1);
  };
  return {cell(point.x, bounds_.min.x, bounds_.max.x), cell(point.z, bounds_.min.z, bounds_.max.z)};
}

std::optional<float> ShadowFloor::Under(const Box& caster, Vector3 lightDirection) const {
  // Written as a negation so that NaN is turned away too. SweepDown can then divide by y.
  if (heights_.empty() || !(lightDirection.y < -kLeastDescent)) return std::nullopt;
  // A shadow that has gone into a hill may come out again, so all of its way counts.
  const Box way = SweepDown(caster, lightDirection, bounds_.min.y);
  const bool overMap = way.min.x > bounds_.min.x && way.max.x < bounds_.max.x && way.min.z > bounds_.min.z &&
                       way.max.z < bounds_.max.z;
  if (!overMap) return std::nullopt;

  float lowest = kNoGround;
  const Point first = CellAt(way.min), last = CellAt(way.max);
  for (int row = first.y; row <= last.y; ++row) {
    for (const float height : std::span(heights_).subspan(row * kCells + first.x, last.x - first.x + 1)) {
      // One cell without ground is enough to refuse, since the shadow might go on through it.
      if (height == kNoGround) return std::nullopt;
      lowest = std::min(lowest, height);
    }
  }
  return lowest - kBurial;
}

}  // namespace maravel
