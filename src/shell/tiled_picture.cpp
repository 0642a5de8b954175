#include "shell/tiled_picture.h"

#include "foundation/core/command_line.h"
#include "foundation/core/random.h"
#include "foundation/core/scoped_value.h"
#include "foundation/device/device.h"
#include "foundation/draw/render_target.h"
#include "layout/layout.h"
#include "shell/scene_mode.h"

namespace maravel {
namespace {

Rect WholeOf(const CDib& picture) { return {0, 0, picture.Width(), picture.Height()}; }

CDib DrawTile(CSceneMode& mode, Point tile, Point tiles) {
  const auto edge = [](int index, int count) { return static_cast<float>(index) / count - 0.5f; };
  TiledCapture& capture = HighQualityCaptureState;
  capture.left = edge(tile.x, tiles.x);
  capture.right = edge(tile.x + 1, tiles.x);
  capture.top = edge(tiles.y - tile.y, tiles.y);
  capture.bottom = edge(tiles.y - tile.y - 1, tiles.y);

  ApplyTextureFilter();
  mode.UpdateCamera();
  CurrentLayout->Draw(false);
  capture.target->End();
  return CDib(capture.target->ReadPixels());
}

// Each row of tiles is narrowed at once, so that the whole large picture is never in memory.
CDib DrawTiles(CSceneMode& mode, int scale, int size, CRenderTarget& target) {
  const ScopedValue capturing(HighQualityCaptureState, {});
  TiledCapture& capture = HighQualityCaptureState;
  capture.active = true;
  capture.target = &target;
  capture.textureSize = size;
  capture.tileCount = scale;

  const Point tiles{(scale * ClientWidth + size - 1) / size, (scale * ClientHeight + size - 1) / size};
  const int seed = Random();
  CDib strip(tiles.x * size, size), narrowed(ClientWidth, tiles.y * size);
  for (int row = 0; row < tiles.y; ++row) {
    for (int column = 0; column < tiles.x; ++column) {
      SeedRandom(seed);  // A flare that twinkles must be equally bright on both sides of a seam.
      DrawTile(mode, {column, row}, tiles).BlitTo(strip, {column * size, 0}, {0, 0, size, size});
    }
    strip.StretchTo(narrowed, {0, row * size, ClientWidth, size}, WholeOf(strip));
  }
  return narrowed;
}

}  // namespace

std::optional<CDib> CaptureHighQuality(CSceneMode& mode, int scale) {
  const int tileSize = HasSwitch("-voodoo") ? 256 : 512;
  CRenderTarget target;
  if (!target.Create(tileSize, tileSize)) return std::nullopt;
  const Matrix4 wholeView = ProjectionMatrix;
  const CDib narrowed = DrawTiles(mode, scale, tileSize, target);

  // This frame's input is still to come, and picks through the matrices of the whole view.
  ProjectionMatrix = wholeView;
  Device->SetProjection(wholeView);
  BeginFrame(0);

  CDib picture(ClientWidth, ClientHeight);
  narrowed.StretchTo(picture, WholeOf(picture), WholeOf(narrowed));
  return picture;
}

}  // namespace maravel
