// A coarse map of the heights below which everything is hidden by the ground. Shadow volumes end there:
// drawing their buried parts would take many times as long as the rest of the picture.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/math/matrix.h"

namespace maravel {

class CFrame;
class CMesh;

class ShadowFloor {
 public:
  // The map is made again only when the ground's models have changed or moved.
  void Survey(std::span<const CFrame> ground);

  // The height from which the shadow of whatever is in the box stays buried for good. Nothing when that
  // shadow may miss the ground.
  std::optional<float> Under(const Box& caster, Vector3 lightDirection) const;

 private:
  struct Model {
    const CMesh* mesh;
    std::size_t indexCount;  // Tells a mesh from a freed one whose address it has been given.
    Matrix4 world;

    bool operator==(const Model&) const = default;
  };

  void MapModels();
  Point CellAt(Vector3 point) const;

  std::vector<Model> mapped_, surveyed_;
  Box bounds_;
  std::vector<float> heights_;  // Row by row. Infinite where there is no ground.
};

// The box that holds another and its shadow, down to that height. The light must shine downward.
Box SweepDown(const Box& box, Vector3 lightDirection, float height);

}  // namespace maravel
