/*
 * A mesh comes from an X file or is generated as a sphere or box, and each way ends in Build,
 * which makes the geometry for drawing and keeps positions and indices in memory for bounds, edges
 * and picking. Build appends to the members, so each loader calls Release first. The edges and the
 * triangle tree are made only when first asked for. CMeshCache hands out shared meshes through a
 * single cache, whether they are named by directory or as a resource.
 */
#include "foundation/draw/mesh.h"

#include <algorithm>
#include <numeric>

#include "foundation/draw/mesh_edges.h"
#include "foundation/draw/resource_cache.h"
#include "foundation/draw/triangle_tree.h"
#include "platform/formats/x_file.h"

namespace maravel {
namespace {

std::unique_ptr<Geometry> MakeGeometry(const MeshData& data) {
  if (data.colors.empty()) return std::make_unique<Geometry>(std::span(data.vertices), data.indices);
  std::vector<LitTexturedVertex> colored;
  colored.reserve(data.vertices.size());
  for (const MeshVertex& vertex : data.vertices) {
    // The number of vertices already pushed is the index of the current one, so the data must hold
    // a colour for each vertex.
    colored.push_back({vertex.position, vertex.normal, data.colors[colored.size()], vertex.uv});
  }
  return std::make_unique<Geometry>(std::span<const LitTexturedVertex>(colored), data.indices);
}

// Clockwise corners.
void AddQuad(MeshData& shape, const std::array<MeshVertex, 4>& corners) {
  // Taken before the insertion, so that the indices point at the new corners: a second quad gets
  // 4, 5, 6 and 6, 7, 4.
  const auto first = static_cast<std::uint32_t>(shape.vertices.size());
  shape.vertices.insert(shape.vertices.end(), corners.begin(), corners.end());
  for (const std::uint32_t corner : {0, 1, 2, 2, 3, 0}) shape.indices.push_back(first + corner);
}

// Call it after the last quad, because the one subset covers the indices present now.
void Paint(MeshData& shape, ColorF color) {
  shape.subsets = {
      {.material = {.diffuse = color}, .indexCount = static_cast<std::uint32_t>(shape.indices.size())}};
}

MeshHandle GetMesh(const Path& file, std::string logName, Color colorKey, int mipLevels) {
  static ResourceCache<CMesh> cache;
  return cache.Get(file, std::move(logName), colorKey, mipLevels, [&] {
    auto mesh = std::make_unique<CMesh>();
    // A failed load turns into a null mesh, so no half-loaded one reaches the cache.
    if (!mesh->Load(file, colorKey, mipLevels)) mesh.reset();
    return mesh;
  });
}

}  // namespace

CMesh::CMesh() = default;
CMesh::CMesh(CMesh&&) noexcept = default;
// unique_ptr can delete the edges and the tree only where their types are complete, as they are
// here.
CMesh::~CMesh() { Release(); }

bool CMesh::Load(const Path& file, Color colorKey, int mipLevels) {
  Release();
  // The cache has begun the log's line, and decoding ends it before the textures begin theirs.
  const std::optional<MeshData> data = DecodeFile(file, DecodeXFile, kMaxXFileBytes);
  if (!data) return false;

  // Set only once decoding has succeeded. Generated shapes have no name, so Release logs nothing
  // for them.
  name_ = PathText(file);
  Build(*data);
  // Build adds one subset for each range in the same order, and sorts only drawOrder_, so index i
  // means the same subset in both lists.
  for (std::size_t i = 0; i < subsets_.size(); ++i) {
    const std::string& texture = data->subsets[i].textureName;
    if (!texture.empty())
      subsets_[i].texture = CTextureCache::Get(file.parent_path(), texture, colorKey, mipLevels);
  }
  return true;
}

bool CMesh::LoadSphere(float radius, int slices, int stacks, ColorF color) {
  Release();
  // The negated comparison also refuses a NaN radius.
  if (!(radius >= 0) || slices < 2 || stacks < 2) return false;
  const auto at = [&](int slice, int stack) {
    // The remainder makes the last slice end exactly where the first begins, leaving no crack.
    const float around = kTwoPi * static_cast<float>(slice % slices) / static_cast<float>(slices);
    const float down = kPi * static_cast<float>(stack) / static_cast<float>(stacks);
    // The sine of a rounded pi is not quite 0, which would leave a tiny hole at the lower pole.
    const float ring = stack == stacks ? 0 : std::sin(down);
    const Vector3 normal{ring * std::cos(around), ring * std::sin(around), std::cos(down)};
    return MeshVertex{normal * radius, normal};
  };
  MeshData shape;
  for (int stack = 0; stack < stacks; ++stack) {
    for (int slice = 0; slice < slices; ++slice) {
      // Each quad has its own four vertices, so 8 slices and 4 stacks give 32 quads and 128
      // vertices. At the poles two corners coincide and one of the quad's triangles has no area.
      AddQuad(shape,
              {at(slice, stack), at(slice, stack + 1), at(slice + 1, stack + 1), at(slice + 1, stack)});
    }
  }
  Paint(shape, color);
  Build(shape);
  return true;
}

bool CMesh::LoadBox(float width, float height, float depth, ColorF color) {
  Release();
  if (!(width >= 0 && height >= 0 && depth >= 0)) return false;
  // The faces are laid out on a cube from -1 to 1, hence the half: a width of 4 reaches from -2 to
  // 2.
  const Matrix4 size = Matrix4::Scaling(Vector3{width, height, depth} / 2);
  MeshData shape;
  for (const Vector3 normal : {kAxisX, kAxisY, kAxisZ, -kAxisX, -kAxisY, -kAxisZ}) {
    // Rotating the components gives a direction at right angles to the normal: for +x, u is +y and
    // v is +z. For -x, u turns to -y while v stays +z, so the corners keep their winding as seen
    // from outside.
    const Vector3 u{normal.z, normal.x, normal.y}, v = Cross(normal, u);
    const auto at = [&](Vector3 offset) { return MeshVertex{TransformPoint(normal + offset, size), normal}; };
    AddQuad(shape, {at(-u - v), at(u - v), at(u + v), at(v - u)});
  }
  Paint(shape, color);
  Build(shape);
  return true;
}

void CMesh::Build(const MeshData& data) {
  geometry_ = MakeGeometry(data);
  indices_ = data.indices;
  positions_.reserve(data.vertices.size());
  for (const MeshVertex& vertex : data.vertices) positions_.push_back(vertex.position);

  // Starting from a real vertex keeps the contents of the empty box out of the bounds.
  if (!positions_.empty()) bounds_ = Box::Around(positions_.front());
  for (const Vector3 position : positions_) bounds_.Include(position);
  radius_ = bounds_.Radius();

  for (const MaterialRange& range : data.subsets) {
    MeshSubset& subset = subsets_.emplace_back();
    subset.material = range.material;
    // Replaces any ambient colour the data brought along.
    subset.material.ambient = range.material.diffuse;
    subset.firstIndex = static_cast<int>(range.firstIndex);
    subset.indexCount = static_cast<int>(range.indexCount);
  }
  drawOrder_.resize(subsets_.size());
  std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
  // Higher alpha comes first, so that see-through subsets blend over what is already drawn. Equal
  // ones keep their order: alphas of 0.5, 1, 0.5, 1 give 1, 3, 0, 2.
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [this](int a, int b) {
    return subsets_[a].material.diffuse.a > subsets_[b].material.diffuse.a;
  });
}

void CMesh::Release() {
  if (!name_.empty()) Log("release(%s)\n", name_);
  name_.clear();
  geometry_.reset();
  // The edges and the tree were computed from the positions and indices, so they must go when
  // those do; otherwise the next load would be picked against the old shape.
  edges_.reset();
  tree_.reset();
  subsets_.clear();
  drawOrder_.clear();
  positions_.clear();
  indices_.clear();
  bounds_ = {};
  radius_ = 0;
}

const MeshEdges& CMesh::Edges() const {
  // The first call writes the member although the method is const. The reference lasts until
  // Release.
  if (!edges_) edges_ = std::make_unique<MeshEdges>(positions_, indices_);
  return *edges_;
}

const TriangleTree& CMesh::Tree() const {
  if (!tree_) tree_ = std::make_unique<TriangleTree>(positions_, indices_);
  return *tree_;
}

MeshHandle CMeshCache::Get(const Path& directory, std::string_view name, Color colorKey, int mipLevels) {
  if (name.empty()) return nullptr;
  const Path file = ResolvePath(directory, name);
  return GetMesh(file, PathText(file), colorKey, mipLevels);
}

MeshHandle CMeshCache::GetResource(std::string_view name, Color colorKey, int mipLevels) {
  if (name.empty()) return nullptr;
  return GetMesh(ResourceFile(name, ".x"), std::string(name), colorKey, mipLevels);
}

}  // namespace maravel
