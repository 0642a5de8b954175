// Models in the .x format: text, binary, or either one compressed. All meshes of a file are merged into
// one, with the transforms of their frames applied.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/decoded.h"
#include "platform/graphics/render_state.h"
#include "platform/graphics/vertex.h"

namespace maravel {

// A material and the triangles that have it, which may be none.
struct MaterialRange {
  Material material;        // The format has no ambient colour: it is left zero.
  std::string textureName;  // CP932 as written, doubled backslashes made single; empty for none.
  std::uint32_t firstIndex = 0, indexCount = 0;

  bool operator==(const MaterialRange&) const = default;
};

// Every number is finite and every index valid. It may be without vertices, triangles or subsets.
struct MeshData {
  // Includes those that no face uses. A corner with several normals is several vertices; a mesh that came
  // without normals has smooth ones.
  std::vector<MeshVertex> vertices;
  // Empty, or one for each vertex. A vertex that the file gives no colour has its material's.
  std::vector<Color> colors;
  // Three a triangle, subset after subset.
  std::vector<std::uint32_t> indices;
  // One for each material of each mesh, in the order of the file: plugins refer to them by number.
  // A mesh that has faces but no material gets a white one.
  std::vector<MaterialRange> subsets;

  bool operator==(const MeshData&) const = default;
};

// Beyond the 30 million numbers that a model may hold, written out at some 17 characters each: a larger file
// is refused before it is read.
inline constexpr std::uint64_t kMaxXFileBytes = 512 << 20;

Decoded<MeshData> DecodeXFile(std::string_view bytes);

}  // namespace maravel
