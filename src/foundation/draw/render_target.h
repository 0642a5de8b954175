// Drawing off screen, and the state of the capture that assembles a large picture from such tiles.
#pragma once

#include <memory>

#include "platform/graphics/image.h"
#include "platform/math/matrix.h"

namespace maravel {

class RenderTarget;

class CRenderTarget {
 public:
  CRenderTarget();
  ~CRenderTarget();

  bool Create(int width, int height);
  void Release();

  // Takes the place of BeginFrame. After false nothing may be drawn, and nothing is redirected.
  bool Begin(Color clearColor);
  void End();

  // Empty when there is no target.
  Image ReadPixels() const;

 private:
  std::unique_ptr<RenderTarget> target_;
  bool drawing_ = false;
};

struct TiledCapture {
  static constexpr int kMaxTiles = 8;

  bool active = false;
  CRenderTarget* target = nullptr;  // Where the scene is drawn while active.
  int textureSize = 512;
  // The tile's part of the view, which reaches from -0.5 to 0.5 each way.
  float left = -0.5f, right = 0.5f, bottom = -0.5f, top = 0.5f;
  int tileCount = 4;                          // Each way.
  Matrix4 projections[kMaxTiles][kMaxTiles];  // By row and column.
};

inline TiledCapture HighQualityCaptureState;

// BeginFrame, or during a tiled capture the beginning of a frame in its target.
bool BeginSceneFrame(Color clearColor);

}  // namespace maravel
