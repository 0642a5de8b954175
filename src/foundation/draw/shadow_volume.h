// Sun shadows. Each edge of a caster's outline makes a triangle with one point far along the light; the
// stencil counts how many of these cones a pixel lies in, and one rectangle darkens those that lie in any.
#pragma once

#include <vector>

#include "foundation/draw/batch.h"

namespace maravel {

class CFrame;

class CShadowVolume {
 public:
  void Reset() { triangles_.Clear(); }

  // Leaves SubsetNoShadow as the only flag of the mesh's subsets.
  void Build(const CFrame& frame, Vector3 lightDirection);

  // One edge of an outline, in world coordinates.
  void AddQuad(Vector3 p, Vector3 q, Vector3 lightDirection) {
    triangles_.Add({p}, {q}, {lightDirection * kFarDistance});
  }

  int TriangleCount() const { return triangles_.Count(); }

  // After the scene has filled the depth buffer. Leaves blending off.
  void RenderStencil() const;

 private:
  static constexpr float kFarDistance = 1e10f;

  CTriangleBatch triangles_;
  std::vector<int> windings_;  // For each edge of the caster at hand.
};

// Leaves blending off.
void DrawShadowOverlay(Color color);

// The scene's shadow pass sets the flag while it collects casters into the volume.
inline bool ShadowPassActive = false;
inline CShadowVolume SceneShadowVolume;

// Along the sun's light. Nothing outside the shadow pass, or while meshes are faded.
void AddShadowCaster(const CFrame& frame);

}  // namespace maravel
