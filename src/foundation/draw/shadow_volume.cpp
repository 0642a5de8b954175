#include "foundation/draw/shadow_volume.h"

#include "foundation/device/device.h"
#include "foundation/draw/frame.h"
#include "foundation/draw/mesh_edges.h"
#include "foundation/draw/render_target.h"

namespace maravel {
namespace {

// Adds up how the lit faces run along each edge. Neighbours cancel, and what is left is the outline.
void CountWindings(const CMesh& mesh, Vector3 light, std::vector<int>& windings) {
  const MeshEdges& edges = mesh.Edges();
  windings.assign(edges.edges.size(), 0);
  for (const MeshSubset& subset : mesh.Subsets()) {
    if (subset.flags & SubsetNoShadow) continue;
    for (const MeshEdges::Face& face :
         std::span(edges.faces).subspan(subset.firstIndex / 3, subset.indexCount / 3)) {
      if (Dot(face.inward, light) < 0) continue;
      for (const MeshEdges::Side side : face.sides) windings[side.edge] += side.winding;
    }
  }
}

}  // namespace

void CShadowVolume::Build(const CFrame& frame, Vector3 lightDirection) {
  CMesh* mesh = frame.GetMesh();
  if (!mesh) return;
  mesh->MaskSubsetFlags(SubsetNoShadow);

  const Matrix4 world = frame.GetWorldMatrix();
  const auto along = [&](int axis) { return Dot(lightDirection, world.Row(axis)); };
  CountWindings(*mesh, {along(0), along(1), along(2)}, windings_);

  const auto& edges = mesh->Edges().edges;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (windings_[i] == 0) continue;
    Vector3 from = TransformPoint(mesh->Positions()[edges[i].from], world);
    Vector3 to = TransformPoint(mesh->Positions()[edges[i].to], world);
    if (windings_[i] < 0) std::swap(from, to);
    for (int left = std::abs(windings_[i]); left > 0; --left) AddQuad(from, to, lightDirection);
  }
}

void CShadowVolume::RenderStencil() const {
  Device->SetWorld(IdentityMatrix);
  {
    const ScopedState counting(
        *Device, {.lighting = false, .blend = Blend::NoColor, .depthTest = true, .depthWrite = false});
    Device->Change({.stencil = Stencil::Increment});
    triangles_.Draw();
    Device->Change({.cull = Cull::Front, .stencil = Stencil::Decrement});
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
  const Point size = capture.active ? Point{capture.textureSize, capture.textureSize} : ScreenSize();
  Device->Change({.blend = Blend::Alpha, .depthTest = false, .stencil = Stencil::WhereSet});
  FillRect2D(0, 0, size.x, size.y, color);
  Device->Change({.blend = Blend::Off, .depthTest = true, .stencil = Stencil::Off});
}

void AddShadowCaster(const CFrame& frame) {
  if (ShadowPassActive && !FadeEnabled) SceneShadowVolume.Build(frame, LightDirection);
}

}  // namespace maravel
