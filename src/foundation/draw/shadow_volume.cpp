/*
 * Builds the sides of shadow volumes from the outlines of casters, counts them in the stencil
 * buffer and darkens the marked pixels. SetGround has to follow Reset and precede the casters, as
 * it decides whether sides may end at a floor. Build extrudes a mesh at once, while AddQuad over
 * ground holds its edges until CloseOutlines can measure them together. RenderStencil comes before
 * DrawShadowOverlay, which paints where the stencil is set.
 */
#include "foundation/draw/shadow_volume.h"

#include "foundation/device/device.h"
#include "foundation/draw/frame.h"
#include "foundation/draw/mesh_edges.h"
#include "foundation/draw/render_target.h"

namespace maravel {
namespace {

constexpr float kFarDistance = 1e10f;

// Adds up how the lit faces run along each edge. Neighbours cancel, and what is left is the outline.
void CountWindings(const CMesh& mesh, Vector3 light, std::vector<int>& windings) {
  const MeshEdges& edges = mesh.Edges();
  windings.assign(edges.edges.size(), 0);
  for (const MeshSubset& subset : mesh.Subsets()) {
    if (subset.flags & SubsetNoShadow) continue;
    for (const MeshEdges::Face& face :
         std::span(edges.faces).subspan(subset.firstIndex / 3, subset.indexCount / 3)) {
      // Light runs into a lit face just as its inward vector does, so their product is positive. A
      // face edge-on to the light gives 0 and counts as lit.
      if (Dot(face.inward, light) < 0) continue;
      // Two lit neighbours add 1 and -1 to their common edge. Where one of them is unlit, the
      // other's share remains.
      for (const MeshEdges::Side side : face.sides) windings[side.edge] += side.winding;
    }
  }
}

Box WorldBounds(const CFrame& frame) {
  const BoxCorners corners = frame.GetWorldBox();
  Box bounds = Box::Around(corners[0]);
  for (const Vector3 corner : corners) bounds.Include(corner);
  return bounds;
}

}  // namespace

void CShadowVolume::Reset() {
  triangles_.Clear();
  openEdges_.clear();
  hasGround_ = false;
}

void CShadowVolume::SetGround(std::span<const CFrame> ground) {
  floor_.Survey(ground);
  hasGround_ = true;
}

CShadowVolume::Extent CShadowVolume::ExtentOf(const Box& caster, Vector3 lightDirection) const {
  const std::optional<float> floor = hasGround_ ? floor_.Under(caster, lightDirection) : std::nullopt;
  if (!floor) return {};
  Device->SetWorld(IdentityMatrix);
  return {Device->MayBeVisible(SweepDown(caster, lightDirection, *floor)), floor};
}

// All edges of an outline get one floor: sides of unequal length would leave cracks between them.
void CShadowVolume::Extrude(const Edge& edge, Vector3 lightDirection, std::optional<float> floor) {
  const auto& [from, to] = edge;
  // Without a floor all sides meet in one far point, so one triangle for each edge is enough.
  if (!floor) return triangles_.Add({from}, {to}, {lightDirection * kFarDistance});
  const auto foot = [&](Vector3 p) {
    // From a height of 3 to a floor at -1, with a light whose y is -0.5, this goes 8 times the
    // light vector. A point already below the floor stays where it is.
    return p + lightDirection * std::max((*floor - p.y) / lightDirection.y, 0.0f);
  };
  const Vector3 toFoot = foot(to);
  triangles_.Add({from}, {to}, {toFoot});
  triangles_.Add({from}, {toFoot}, {foot(from)});
}

void CShadowVolume::AddQuad(Vector3 p, Vector3 q, Vector3 lightDirection) {
  if (!hasGround_) return Extrude({p, q}, lightDirection, std::nullopt);
  openEdges_.push_back({p, q});
  // One light serves all the edges held, so they must be closed before quads under another light
  // are added.
  openLight_ = lightDirection;
}

void CShadowVolume::CloseOutlines() {
  if (openEdges_.empty()) return;
  Box bounds = Box::Around(openEdges_.front().from);
  // Adding the ends alone covers all corners as long as each edge starts where another one ends.
  for (const Edge& edge : openEdges_) bounds.Include(edge.to);
  if (const Extent extent = ExtentOf(bounds, openLight_); extent.mayShow) {
    for (const Edge& edge : openEdges_) Extrude(edge, openLight_, extent.floor);
  }
  openEdges_.clear();
}

void CShadowVolume::Build(const CFrame& frame, Vector3 lightDirection) {
  CMesh* mesh = frame.GetMesh();
  if (!mesh) return;
  // CountWindings still needs this flag. The mesh is shared, so its other flags must be set again
  // before it is next drawn with them.
  mesh->MaskSubsetFlags(SubsetNoShadow);

  const Extent extent = ExtentOf(WorldBounds(frame), lightDirection);
  if (!extent.mayShow) return;

  const Matrix4 world = frame.GetWorldMatrix();
  // Brings the light into the mesh's axes, so that the faces need no transforming. Only the signs
  // of later products matter, so a uniform scale does no harm.
  const auto along = [&](int axis) { return Dot(lightDirection, world.Row(axis)); };
  CountWindings(*mesh, {along(0), along(1), along(2)}, windings_);

  const auto& edges = mesh->Edges().edges;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (windings_[i] == 0) continue;
    Vector3 from = TransformPoint(mesh->Positions()[edges[i].from], world);
    Vector3 to = TransformPoint(mesh->Positions()[edges[i].to], world);
    if (windings_[i] < 0) std::swap(from, to);
    // Where more than two faces meet, the sum can be 2 or more, and the edge then needs as many
    // sides for the stencil's count to balance.
    for (int left = std::abs(windings_[i]); left > 0; --left)
      Extrude({from, to}, lightDirection, extent.floor);
  }
}

void CShadowVolume::RenderStencil() {
  CloseOutlines();
  Device->SetWorld(IdentityMatrix);
  {
    const ScopedState counting(
        *Device, {.lighting = false, .blend = Blend::NoColor, .depthTest = true, .depthWrite = false});
    // Sides that face either way take part in the count, so none may be culled.
    Device->Change({.cull = Cull::None, .stencil = Stencil::Count});
    triangles_.Draw();
  }
  Device->Change({.blend = Blend::Off,
                  .depthTest = true,
                  .depthWrite = true,
                  .cull = Cull::Back,
                  .stencil = Stencil::Off});
}

void DrawShadowOverlay(Color color) {
  const TiledCapture& capture = HighQualityCaptureState;
  // A tile of a capture is as large as its texture, not the screen.
  const Point size = capture.active ? Point{capture.textureSize, capture.textureSize} : ScreenSize();
  Device->Change({.blend = Blend::Alpha, .depthTest = false, .stencil = Stencil::WhereSet});
  FillRect2D(0, 0, size.x, size.y, color);
  Device->Change({.blend = Blend::Off, .depthTest = true, .stencil = Stencil::Off});
}

void AddShadowCaster(const CFrame& frame) {
  // Nothing casts a shadow while fading is enabled, whatever the factor.
  if (ShadowPassActive && !FadeEnabled) SceneShadowVolume.Build(frame, LightDirection);
}

}  // namespace maravel
