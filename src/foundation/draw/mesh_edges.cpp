/*
 * Turns a triangle list into faces whose sides point into a shared table of edges. Vertices in one
 * place are first welded to one index, so two triangles that meet find the same edge even where
 * their own vertices differ.
 */
#include "foundation/draw/mesh_edges.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <unordered_map>

namespace maravel {
namespace {

// For each vertex, the one that stands for all in its place.
std::vector<std::uint32_t> Weld(std::span<const Vector3> positions) {
  std::vector<std::uint32_t> order(positions.size()), welded(positions.size());
  std::iota(order.begin(), order.end(), 0);
  // The index comes last in the key, so equal positions lie side by side with the lowest index in
  // front, and that one stands for the rest.
  const auto key = [&](std::uint32_t i) {
    return std::tuple(positions[i].x, positions[i].y, positions[i].z, i);
  };
  std::sort(order.begin(), order.end(), [&](auto a, auto b) { return key(a) < key(b); });
  for (std::size_t i = 0; i < order.size(); ++i) {
    const bool repeats = i > 0 && positions[order[i]] == positions[order[i - 1]];
    welded[order[i]] = repeats ? welded[order[i - 1]] : order[i];
  }
  return welded;
}

}  // namespace

MeshEdges::MeshEdges(std::span<const Vector3> positions, std::span<const std::uint32_t> indices) {
  const std::vector<std::uint32_t> welded = Weld(positions);
  std::unordered_map<std::uint64_t, std::uint32_t> known(indices.size());
  const auto side = [&](std::uint32_t from, std::uint32_t to) {
    const auto [low, high] = std::minmax(from, to);
    const auto [entry, isNew] = known.try_emplace(std::uint64_t{low} << 32 | high, edges.size());
    if (isNew) edges.push_back({low, high});
    // Sides from 2 to 5 and from 5 to 2 share the edge {2, 5}, with windings 1 and -1.
    return Side{entry->second, (from < to) - (from > to)};
  };

  faces.reserve(indices.size() / 3);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = welded[indices[i]], b = welded[indices[i + 1]], c = welded[indices[i + 2]];
    // A face that welding has flattened is kept too, so that face i stays triangle i for code that
    // picks a subset's faces by index.
    faces.push_back({Cross(positions[c] - positions[b], positions[b] - positions[a]),
                     {side(a, b), side(b, c), side(c, a)}});
  }
}

}  // namespace maravel
