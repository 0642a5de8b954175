// A model that a track part sets up again and again: a sleeper, a pole, the head of a pier.
#pragma once

#include <string>

#include "foundation/draw/frame.h"

namespace maravel {

struct PartModel {
  std::string fileName;
  float scale = 1;
  MeshHandle mesh;  // Null when the file does not load.

  // The frame borrows the mesh, which lives as long as the plugin.
  CFrame Stand(Vector3 position, Vector3 direction = kAxisZ, Vector3 up = kAxisY) const {
    CFrame frame;
    frame.SetMesh(mesh.get(), position, scale).SetDirection(direction, up);
    return frame;
  }
};

// Draws the frame plainly, or in the material when there is one, and lets all of it cast a shadow.
void DrawPartModel(const CFrame& frame, const Material* material = nullptr);

}  // namespace maravel
