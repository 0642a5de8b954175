// A model ready to draw: triangles in subsets, one for each material of its file, and the passes that apply
// those materials in different ways. Every pass sets the world matrix and skips a mesh that is out of view.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/draw/texture_cache.h"
#include "platform/graphics/render_state.h"

namespace maravel {

class CMesh;
class TriangleTree;
struct MeshEdges;
struct MeshData;

// Meshes are shared, so an owner sets the flags before each draw and attributes add to them during it.
using SubsetFlags = std::uint32_t;
inline constexpr SubsetFlags SubsetNoShadow = 1;
inline constexpr SubsetFlags SubsetHidden = 2;
inline constexpr SubsetFlags SubsetShown = 4;  // Overrides SubsetHidden.
inline constexpr SubsetFlags SubsetEnvMap = 8;
inline constexpr SubsetFlags SubsetTexTransform = 16;
inline constexpr SubsetFlags SubsetAlphaTest = 32;

struct MeshSubset {
  Material material;  // As loaded; the ambient colour is the diffuse one.
  TextureHandle texture;
  int firstIndex = 0, indexCount = 0;

  // What attributes may change. CMesh::Draw first resets the working pair from the loaded one.
  SubsetFlags flags = 0;
  Material workingMaterial;
  const Texture* workingTexture = nullptr;
  std::array<float, 6> textureTransform = {1, 0, 0, 0, 1, 0};  // u' = t0 u + t1 v + t2, v' = t3 u + t4 v + t5
};

// All that a mesh knows of the model object that it is drawn for.
class MeshAttributes {
 public:
  // Is called for every draw, even of a mesh out of view: shadows and later passes depend on it.
  virtual void ApplyAttributes(CMesh& mesh) = 0;

 protected:
  ~MeshAttributes() = default;
};

// Callers set these around their draws.
inline const Material* OverrideMaterial =
    nullptr;                                 // For Draw and DrawPlain, in place of material and texture.
inline bool ShowTransparentSubsets = false;  // DrawPlain and DrawFaded show alpha 0 and highlight alpha 0.5.
inline bool FadeEnabled = false;
inline float FadeFactor = 1;

// What SubsetEnvMap reflects; the current environment keeps it up to date.
inline TextureHandle EnvironmentTexture;

inline constexpr Material kHighlightMaterial{
    {1, 0.8f, 0.5f, 0.7f}, {1, 0.8f, 0.5f, 0.7f}, {1, 0.8f, 0.5f, 1}, {1, 0.8f, 0.5f, 1}, 1};

class CMesh {
 public:
  CMesh();
  CMesh(CMesh&&) noexcept;
  ~CMesh();

  // Textures are looked for beside the file; the key and the levels are theirs.
  bool Load(const Path& file, Color colorKey = 0, int mipLevels = 1);
  bool LoadSphere(float radius, int slices, int stacks, ColorF color);
  bool LoadBox(float width, float height, float depth, ColorF color);
  void Release();

  const Box& Bounds() const { return bounds_; }
  Vector3 Center() const { return bounds_.Center(); }
  float Radius() const { return radius_; }

  // In the order of the file's materials, which is how plugins count them.
  std::span<MeshSubset> Subsets() { return subsets_; }
  std::span<const MeshSubset> Subsets() const { return subsets_; }

  std::span<const Vector3> Positions() const { return positions_; }
  std::span<const std::uint32_t> Indices() const { return indices_; }  // Three a triangle, subset by subset.
  // Each is worked out on first use.
  const MeshEdges& Edges() const;
  const TriangleTree& Tree() const;

  void SetSubsetFlags(SubsetFlags flags) {
    for (MeshSubset& subset : subsets_) subset.flags = flags;
  }
  void MaskSubsetFlags(SubsetFlags mask) {
    for (MeshSubset& subset : subsets_) subset.flags &= mask;
  }

  // The full pass, and the only one that heeds the flags and the working materials.
  void Draw(const Matrix4& world, MeshAttributes* attributes);

  void DrawPlain(const Matrix4& world) const;
  void DrawFaded(const Matrix4& world, float factor) const;
  void DrawAmbientOnly(const Matrix4& world) const;
  void DrawFlatAmbient(const Matrix4& world, float factor) const;
  void DrawWithTexture(const Matrix4& world, const Texture* texture) const;
  void DrawWithMaterial(const Matrix4& world, const Material& material) const;

 private:
  void Build(const MeshData& data);
  bool Place(const Matrix4& world) const;
  void DrawSubset(const MeshSubset& subset, const Material& material, const Texture* texture) const;
  void DrawWithEffects(const MeshSubset& subset) const;

  std::unique_ptr<Geometry> geometry_;
  std::vector<MeshSubset> subsets_;
  std::vector<int> drawOrder_;  // The most opaque first.
  Box bounds_;
  float radius_ = 0;
  std::vector<Vector3> positions_;
  std::vector<std::uint32_t> indices_;
  mutable std::unique_ptr<MeshEdges> edges_;
  mutable std::unique_ptr<TriangleTree> tree_;
  std::string name_;
};

using MeshHandle = std::shared_ptr<CMesh>;

// Each file is loaded once and freed with its last handle. Null stands for what cannot be loaded.
class CMeshCache {
 public:
  static MeshHandle Get(const Path& directory, std::string_view name, Color colorKey = 0, int mipLevels = 1);

  // One of the program's own: "ARROW" is Resource/ARROW.x.
  static MeshHandle GetResource(std::string_view name, Color colorKey = 0, int mipLevels = 1);
};

}  // namespace maravel
