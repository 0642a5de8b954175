// Sun shadows. Each edge of a caster's outline makes a triangle with one point far along the light; the
// stencil counts how many of these cones a pixel lies in, and one rectangle darkens those that lie in any.
// Where the ground is known, the cones are cut off just beneath it, and those out of view are left out.
#pragma once

#include <vector>

#include "foundation/draw/batch.h"
#include "foundation/draw/shadow_floor.h"

namespace maravel {

class CFrame;

class CShadowVolume {
 public:
  void Reset();

  // For the casters that follow, until the next reset. The eye must be above these models.
  void SetGround(std::span<const CFrame> ground);

  // Leaves SubsetNoShadow as the only flag of the mesh's subsets.
  void Build(const CFrame& frame, Vector3 lightDirection);

  // One edge of an outline, in world coordinates.
  void AddQuad(Vector3 p, Vector3 q, Vector3 lightDirection);
  // The edges added so far make whole outlines. Saying so is optional, but small outlines are cut shorter.
  void CloseOutlines();

  int TriangleCount() const { return triangles_.Count(); }

  // After the scene has filled the depth buffer. Leaves blending off.
  void RenderStencil();

 private:
  struct Edge {
    Vector3 from, to;
  };

  // How the volume of one caster is drawn.
  struct Extent {
    bool mayShow = true;
    std::optional<float> floor{};
  };

  Extent ExtentOf(const Box& caster, Vector3 lightDirection) const;
  void Extrude(const Edge& edge, Vector3 lightDirection, std::optional<float> floor);

  ShadowFloor floor_;
  bool hasGround_ = false;
  std::vector<Edge> openEdges_;
  Vector3 openLight_;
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
