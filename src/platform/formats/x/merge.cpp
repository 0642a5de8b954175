/*
 * Turns a parsed scene into one list of vertices and one of indices, with a range of indices for
 * each material of each mesh. MergeXScene first makes the frame transforms absolute, then takes
 * the meshes in turn: it checks their indices, fills in missing materials and normals, moves them
 * into world space and appends them. The helpers that look things up by index rely on the checks
 * made before them, so the order of these steps matters.
 */
#include <algorithm>
#include <span>

#include "platform/formats/x/scene.h"

namespace maravel {
namespace {

using Indices = std::span<const std::uint32_t>;

// Calls `visit(face, a, b, c)` for each triangle of a fan over each face; a, b and c count corners.
template <class Visit>
void ForEachTriangle(const XFaces& faces, Visit visit) {
  std::size_t first = 0;
  for (std::size_t face = 0; face < faces.sizes.size(); first += faces.sizes[face++]) {
    // Four corners starting at 8 give (8, 9, 10) and (8, 10, 11). A face of one or two corners
    // gives nothing, but `first` still moves past it.
    for (std::size_t i = 2; i < faces.sizes[face]; ++i) visit(face, first, first + i - 1, first + i);
  }
}

bool AllBelow(Indices indices, std::size_t limit) {
  return std::all_of(indices.begin(), indices.end(), [&](std::uint32_t index) { return index < limit; });
}

void CompleteMaterials(XMesh& mesh) {
  // Without materials the faces' numbers point at nothing, so they are dropped and all faces share
  // one default material.
  if (mesh.materials.empty()) {
    mesh.faceMaterials.clear();
    if (!mesh.faces.sizes.empty()) mesh.materials.emplace_back();
  }
  const std::uint32_t last = mesh.faceMaterials.empty() ? 0 : mesh.faceMaterials.back();
  // Five faces with the list 0, 2 become 0, 2, 2, 2, 2; entries beyond the last face are cut off.
  mesh.faceMaterials.resize(mesh.faces.sizes.size(), last);
  RefuseUnless(AllBelow(mesh.faceMaterials, mesh.materials.size()),
               "a face has a material that is not there");
}

// Weighted by area, and not yet of unit length.
std::vector<Vector3> SmoothNormals(const XMesh& mesh) {
  std::vector<Vector3> normals(mesh.positions.size());
  const auto& corners = mesh.faces.corners;
  ForEachTriangle(mesh.faces, [&](std::size_t, std::size_t a, std::size_t b, std::size_t c) {
    const Vector3 origin = mesh.positions[corners[a]];
    // The cross product is twice as long as the triangle's area, which gives the weighting.
    const Vector3 normal = Cross(mesh.positions[corners[b]] - origin, mesh.positions[corners[c]] - origin);
    for (const std::size_t corner : {a, b, c}) normals[corners[corner]] += normal;
  });
  return normals;
}

// Normals whose faces are not those of the mesh are of use only if there is one for each position.
void CompleteNormals(XMesh& mesh) {
  if (mesh.normals.empty() || mesh.normalFaces.sizes != mesh.faces.sizes) {
    if (mesh.normals.size() != mesh.positions.size()) mesh.normals = SmoothNormals(mesh);
    // In either case there is now one normal for each position, so the mesh's own corners can
    // index them.
    mesh.normalFaces = mesh.faces;
  }
  RefuseUnless(AllBelow(mesh.normalFaces.corners, mesh.normals.size()),
               "a face has a normal that is not there");
}

void Transform(XMesh& mesh, const Matrix4& world) {
  for (Vector3& position : mesh.positions) {
    position = TransformPoint(position, world);
    RefuseUnless(IsFinite(position), "a frame's transform is out of range");
  }
  // The inverse transpose up to its length, which also exists for a frame that flattens its mesh.
  const Vector3 x = world.Row(0), y = world.Row(1), z = world.Row(2);
  // A mirroring frame turns the cross products around. For a scale of (-1, 1, 1), Cross(x, y) is
  // (0, 0, -1), so `side` is -1 and a normal along z keeps its direction.
  const float side = Dot(Cross(x, y), z) < 0 ? -1 : 1;
  const Matrix4 forNormals = Matrix4::FromAxes(Cross(y, z) * side, Cross(z, x) * side, Cross(x, y) * side);
  for (Vector3& normal : mesh.normals) normal = Normalize(TransformDirection(normal, forNormals));
}

// Appends a mesh's vertices: first one for each position, then copies for the corners that differ from it.
class VertexSplitter {
 public:
  VertexSplitter(const XMesh& mesh, bool colored, MeshData& merged)
      : merged_(merged),
        base_(merged.vertices.size()),
        colored_(colored),
        next_(mesh.positions.size(), kUnused) {
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      merged.vertices.push_back({mesh.positions[i], {}, i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{}});
    }
    if (colored) merged.colors.resize(merged.vertices.size(), kWhite);
  }

  std::uint32_t VertexFor(std::uint32_t position, Vector3 normal, Color color) {
    // The first corner to use a position claims the vertex that the constructor made for it, whose
    // normal is not yet set.
    if (next_[position] == kUnused) {
      next_[position] = kLast;
      return Set(position, normal, color);
    }
    std::uint32_t copy = position;
    // Looks at the position's first vertex, then at up to 15 of its copies, the newest first.
    for (int tries = 0; tries < kMaxTries && copy != kLast; ++tries, copy = next_[copy]) {
      if (Has(copy, normal, color)) return static_cast<std::uint32_t>(base_ + copy);
    }
    return Set(AddCopy(position), normal, color);
  }

 private:
  static constexpr std::uint32_t kUnused = UINT32_MAX, kLast = UINT32_MAX - 1;
  // The tip of a cone has thousands of normals; a needless copy is better than a quadratic search.
  static constexpr int kMaxTries = 16;

  bool Has(std::uint32_t copy, Vector3 normal, Color color) const {
    return merged_.vertices[base_ + copy].normal == normal &&
           (!colored_ || merged_.colors[base_ + copy] == color);
  }

  std::uint32_t Set(std::uint32_t copy, Vector3 normal, Color color) {
    merged_.vertices[base_ + copy].normal = normal;
    if (colored_) merged_.colors[base_ + copy] = color;
    return static_cast<std::uint32_t>(base_ + copy);
  }

  std::uint32_t AddCopy(std::uint32_t position) {
    const auto copy = static_cast<std::uint32_t>(next_.size());
    // The copy is linked in right after the original. In a mesh of 8 positions, two copies of
    // vertex 3 become 8 and 9, and the chain runs 3, 9, 8.
    next_.push_back(next_[position]);
    next_[position] = copy;
    merged_.vertices.push_back(merged_.vertices[base_ + position]);
    if (colored_) merged_.colors.emplace_back();
    return copy;
  }

  MeshData& merged_;
  std::size_t base_;
  bool colored_;
  std::vector<std::uint32_t> next_;  // For each vertex of the mesh, another with the same position.
};

// Returns the merged vertex of each corner.
std::vector<std::uint32_t> AppendVertices(const XMesh& mesh, bool colored, MeshData& merged) {
  VertexSplitter splitter(mesh, colored, merged);
  std::vector<std::uint32_t> vertices(mesh.faces.corners.size());
  std::size_t corner = 0;
  for (std::size_t face = 0; face < mesh.faces.sizes.size(); ++face) {
    // One mesh with vertex colors makes the whole model colored, so a mesh or position without any
    // takes its material's diffuse color.
    const Color plain = colored ? ToColor(mesh.materials[mesh.faceMaterials[face]].material.diffuse) : kWhite;
    for (const std::size_t end = corner + mesh.faces.sizes[face]; corner < end; ++corner) {
      const std::uint32_t position = mesh.faces.corners[corner];
      const Color color = mesh.colors.empty() ? plain : mesh.colors[position].value_or(plain);
      vertices[corner] = splitter.VertexFor(position, mesh.normals[mesh.normalFaces.corners[corner]], color);
    }
  }
  return vertices;
}

// A counting sort of the triangles by material.
void AppendSubsets(const XMesh& mesh, Indices vertices, MeshData& merged) {
  std::vector<std::uint32_t> counts(mesh.materials.size());
  ForEachTriangle(mesh.faces, [&](std::size_t face, auto...) { counts[mesh.faceMaterials[face]] += 3; });

  const std::size_t firstSubset = merged.subsets.size();
  // A material without triangles gets a subset too, so that `firstSubset` plus a face's material
  // number finds the right one.
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const auto firstIndex = static_cast<std::uint32_t>(merged.indices.size());
    merged.subsets.push_back({mesh.materials[i].material, mesh.materials[i].textureName, firstIndex});
    merged.indices.resize(firstIndex + counts[i]);
  }
  ForEachTriangle(mesh.faces, [&](std::size_t face, auto... corners) {
    // `indexCount` doubles as the write position within the range. Counts of 6 and 3 in an empty
    // model start the ranges at 0 and 6, and triangles keep their order within each.
    MaterialRange& subset = merged.subsets[firstSubset + mesh.faceMaterials[face]];
    ((merged.indices[subset.firstIndex + subset.indexCount++] = vertices[corners]), ...);
  });
}

}  // namespace

MeshData MergeXScene(XScene scene) {
  RefuseUnless(!scene.meshes.empty(), "the file holds no mesh");
  // One pass is enough, as parents come before their children. Frame 0 is its own parent, so its
  // transform must be the identity, or this would square it.
  for (XFrame& frame : scene.frames) frame.transform = frame.transform * scene.frames[frame.parent].transform;

  bool colored = false;
  std::size_t positions = 0;
  for (const XMesh& mesh : scene.meshes) {
    colored |= !mesh.colors.empty();
    positions += mesh.positions.size();
  }

  MeshData merged;
  merged.vertices.reserve(positions);
  for (XMesh& mesh : scene.meshes) {
    // Must come before CompleteNormals, which may look up positions by these corners.
    RefuseUnless(AllBelow(mesh.faces.corners, mesh.positions.size()),
                 "a face has a vertex that is not there");
    CompleteMaterials(mesh);
    CompleteNormals(mesh);
    Transform(mesh, scene.frames[mesh.frame].transform);
    AppendSubsets(mesh, AppendVertices(mesh, colored, merged), merged);
  }
  return merged;
}

}  // namespace maravel
