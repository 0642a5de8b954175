/*
 * Moves a build point with the mouse and keeps the camera with it. The scene's cursor point
 * follows the mouse freely, and buildPoint_ is its snapped copy. In each step the drag comes
 * first, then the shell, and the derived mode's HandleInput runs only if the shell did not take
 * the input. Last, the cursor's height is held near the build point's.
 */
#include "shell/build_mode.h"

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "foundation/device/main_window.h"
#include "layout/lockstep.h"
#include "layout/view/ground_grid.h"
#include "plugin/world.h"
#include "plugintypes/model/surface_plugin.h"
#include "shell/coord_option.h"
#include "ui/modal_queue.h"
#include "ui/overlay_areas.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

// Where the mouse's movement takes a point: over the ground, or with Shift up and down. The further away the
// camera is, the further it goes.
Vector3 DragMovement(const CCamera& camera) {
  // With the camera 50 m away, 100 pixels make 5 m, or 50 m with Ctrl. Shift returns before Ctrl
  // is looked at, so vertical movement is never multiplied.
  const float metresPerPixel = camera.dist * 0.001f;
  const float across = Pointer.movement.x * metresPerPixel, away = -Pointer.movement.y * metresPerPixel;
  if (IsShiftDown()) return kAxisY * away;
  // Flattened, so that a camera looking down at the ground does not push the point below it.
  const Vector3 forward = ViewMatrix.Column(2);
  return (ViewMatrix.Column(0) * across + Normalize(Vector3{forward.x, 0, forward.z}) * away) *
         (IsCtrlDown() ? 10 : 1);
}

}  // namespace

Vector3& CBuildMode::GetCursorPoint() { return CurrentScene->cursorPoint; }

Vector3 CBuildMode::GetSnappedPoint() { return SnapToGrid(GetCursorPoint()); }

void CBuildMode::DrawGridAtPoint() const {
  if (CoordOption->showGrid.checked) DrawCursorOverlay(buildPoint_);
  BeginInterface();
}

void CBuildMode::Enter() {
  GetCursorPoint() = GetCamera()->focus;
  buildPoint_ = GetSnappedPoint();
  dragging_ = false;
  // Last, so that the derived mode finds the build point set and may itself start with dragging_
  // on.
  OnActivate();
}

void CBuildMode::ProcessInput() {
  // Kept for the end of the step, because HandleInput may change dragging_ meanwhile.
  const bool dragged = dragging_ && !Pointer.IsCaptured();
  if (dragged) DragPoint();

  const CScene* const scene = CurrentScene;
  if (!ProcessShell()) {
    HandleInput();
  } else if (CurrentScene != scene) {
    // The shell has switched scenes, so the old build point means nothing here; GetCursorPoint now
    // gives the new scene's point.
    buildPoint_ = GetCursorPoint();
  }

  // The mode may have put the build point on the ground; the cursor must not wander off above or below it.
  const float slack = GetSnapStep() / 2;
  // With a step of 1 m and a build point at height 2, the cursor stays between 1.5 and 2.5.
  ClampFloat(GetCursorPoint().y, buildPoint_.y - slack, buildPoint_.y + slack);
  // Halves the remaining distance at each dragged step: 8 m, 4 m, 2 m.
  if (dragged) GetCamera()->focus = (buildPoint_ + GetCamera()->focus) / 2;
}

void CBuildMode::DragPoint() {
  // Movement gathers in the unsnapped point. Added to the snapped one, movements much smaller than
  // a grid step would be lost each time.
  GetCursorPoint() += DragMovement(*GetCamera());
  buildPoint_ = GetSnappedPoint();
  if (const CSurfacePlugin* const surface = CurrentScene->SurfacePlugin()) {
    surface->Contains(GetCursorPoint());
    surface->Contains(buildPoint_);
  }
}

void CBuildMode::DrawHints() {
  const auto [x, y, z] = buildPoint_;
  PaintOverlayText(Format("%s: (%.2f, %.2f, %.2f)", LanguageTexts.Coord, x, y, z), {4, 36}, kWhite,
                   {.shadow = kBlack});
  if (dragging_ || CurrentModalBox()) return;

  const Point at{ScreenWidth / 2, ScreenHeight / 3};
  if (ActiveSession) return DrawBlinkingText(LanguageTexts.CannotEditInNetMode, at);
  DrawBlinkingText(LanguageTexts.ClickToBuild, at);
  DrawBlinkingText(LanguageTexts.EscToAbort, at + Point{0, 16});
}

}  // namespace maravel
