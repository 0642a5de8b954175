// Stock seeds: *.x
#include "fuzz/fuzz.h"
#include "platform/formats/x_file.h"

namespace maravel {

MARAVEL_FUZZ(bytes) {
  const Decoded<MeshData> decoded = DecodeXFile(bytes);
  const auto* mesh = std::get_if<MeshData>(&decoded);
  if (!mesh) return;

  // Colors are optional, but when there are some, each vertex has one.
  Require(mesh->colors.empty() || mesh->colors.size() == mesh->vertices.size());
  for (const MeshVertex& vertex : mesh->vertices) {
    Require(IsFinite(vertex.position) && IsFinite(vertex.normal) && IsFinite({vertex.uv.x, vertex.uv.y}));
  }
  for (const std::uint32_t index : mesh->indices) Require(index < mesh->vertices.size());
  std::size_t covered = 0;
  for (const MaterialRange& subset : mesh->subsets) {
    // The subsets must cover the indices in order, in whole triangles, without gap or overlap:
    // subsets of 6 and 3 indices start at 0 and 6 and cover 9.
    Require(subset.firstIndex == covered && subset.indexCount % 3 == 0);
    covered += subset.indexCount;
  }
  Require(covered == mesh->indices.size());
}

}  // namespace maravel
