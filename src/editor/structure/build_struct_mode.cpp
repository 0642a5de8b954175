/*
 * Places copies of the current plugin in the scene. HandleInput first turns the model and looks up
 * the ground, then either waits for the click that starts placing or handles the placing itself.
 * Building and the preview both go through PreparePlugin and GetPose, so what is drawn is what a
 * click builds. Stations reuse all of this and replace only the plugin, the creation and the
 * preview.
 */
#include "editor/structure/build_struct_mode.h"

#include "editor/structure/struct_option.h"
#include "foundation/core/format.h"
#include "foundation/core/scoped_value.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "foundation/draw/immediate.h"
#include "foundation/draw/model_opacity.h"
#include "foundation/draw/shadow_volume.h"
#include "layout/editing.h"
#include "layout/frame_state.h"
#include "layout/lockstep.h"
#include "layout/scene/platform_tracks.h"
#include "layout/view/helpers_3d.h"
#include "plugin/effects/headlight.h"
#include "plugin/objects/deferred_draws.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/station_plugin.h"
#include "shell/coord_option.h"
#include "shell/mode_bar.h"
#include "ui/overlay_areas.h"
#include "ui/pointer.h"
#include "ui/text_edit.h"

namespace maravel {
namespace {

// No angle split may be smaller than this: the stride in Turn would become 0, and Turn divides by
// it.
constexpr int kCoarseStepsPerTurn = 8;
constexpr float kPlacingOpacity = 0.5f;
constexpr Color kGroundMarkColor = 0xFFFF0000;

}  // namespace

CStructPlugin* CBuildStructMode::Plugin() const { return CurrentStructPlugin; }

void CBuildStructMode::CreateObject(const Pose& pose) const {
  CurrentScene->AddStruct(*CurrentStructPlugin, pose);
}

void CBuildStructMode::DrawPreview(const Pose& pose) const {
  if (DisplayMode == DisplayLevel::Full) DrawStructPreview(pose.position, pose.direction, pose.up);
}

CStructPlugin* CBuildStationMode::Plugin() const { return CurrentStationPlugin; }

void CBuildStationMode::CreateObject(const Pose& pose) const {
  CurrentScene->AddStation(*CurrentStationPlugin, pose);
}

void CBuildStationMode::DrawPreview(const Pose& pose) const {
  DrawStationPreview(pose.position, pose.direction, pose.up, DrawPlatformGuide);
}

void CBuildStructMode::OnActivate() {
  root_.AddChild(&StructOption->window);
  root_.AddChild(&CoordOption->window);
  // A surface point from an earlier visit may no longer fit the scene.
  ground_.reset();
  if (Plugin()) Plugin()->Select();
}

void CBuildStructMode::HandleInput() {
  Turn();
  // Must come before Place, because Build takes the slope from ground_ by way of GetPose.
  ground_ = CurrentScene->SnapToSurface(buildPoint_, GetAltOptionMask());
  dragging_ ? Place() : WaitForStart();
}

// Runs while waiting as well as while placing. With Ctrl a key moves by an eighth of a turn and
// lands on a multiple of it: at 360 steps the stride is 45, and Right takes step 50 to 95 / 45 *
// 45 = 90.
void CBuildStructMode::Turn() {
  const int split = GetAngleSplit();
  const int stride = IsCtrlDown() ? split / kCoarseStepsPerTurn : 1;
  if (repeat_.Fires(Key::Left)) angleStep_ = (angleStep_ - stride) / stride * stride;
  if (repeat_.Fires(Key::Right)) angleStep_ = (angleStep_ + stride) / stride * stride;
  // Keeps the step from 0 to split - 1. Left from 0 gives -1, which becomes 359 at 360 steps. It
  // also folds a step left from a finer split: 300 at 32 steps becomes 332 % 32 = 12.
  angleStep_ = (split + angleStep_) % split;
}

void CBuildStructMode::WaitForStart() {
  if (ProcessWidgets()) return;
  const CameraInput input = GetCamera()->ProcessInput(DragStyle::GroundPlane);
  // This click only starts placing. In a network session it does nothing.
  if (input == CameraInput::LeftClicked && !ActiveSession) {
    dragging_ = true;
    Pointer.Center();
  } else if (input == CameraInput::None && IsEscapeForScreen()) {
    ReturnToNeutral();
  }
}

// Building does not end the placing, so further copies can follow until a right click or Escape.
// Keys count only in a frame in which the camera reports no mouse input.
void CBuildStructMode::Place() {
  const CameraInput input = GetCamera()->ProcessInput(DragStyle::TurnOnly);
  const bool keysCount = input == CameraInput::None;
  if (input == CameraInput::RightClicked || (keysCount && IsKeyPressed(Key::Escape))) {
    dragging_ = false;
  } else if (input == CameraInput::LeftPressed || (keysCount && IsEnterPressed())) {
    Build();
  }
}

void CBuildStructMode::Build() const {
  // The undo record has to precede the change to the scene.
  RecordUndo();
  if (PreparePlugin()) CreateObject(GetPose());
}

// Every model of the plugin that is drawn or stepped leaves its own switch values behind.
bool CBuildStructMode::PreparePlugin() const {
  CStructPlugin* const plugin = Plugin();
  if (plugin) plugin->SetSwitchValues(plugin->chosenSwitchValues);
  return plugin != nullptr;
}

Pose CBuildStructMode::GetPose() const {
  // Step 0 faces along +Z, and a quarter turn, such as step 90 of 360, faces along +X.
  const float angle = static_cast<float>(angleStep_) * kTwoPi / static_cast<float>(GetAngleSplit());
  const Vector3 heading{std::sin(angle), 0, std::cos(angle)};
  if (!ground_ || !StructOption->fitGradient.checked) return {buildPoint_, heading, kAxisY};
  const Vector3 up = Normalize(ground_->normal);
  // The double cross product is the heading with its part along the normal removed, so the model
  // keeps its direction but follows the slope. For up (0, 0.8, -0.6) and heading (0, 0, 1) it
  // gives (0, 0.48, 0.64), normalized to (0, 0.6, 0.8).
  return {buildPoint_, Normalize(Cross(up, Cross(heading, up))), up};
}

void CBuildStructMode::DrawStatus() {
  DrawModel();
  DrawGridAtPoint();
  BeginOverlayLines();
  if (ground_) {
    DrawMarker(ground_->point, ground_->normal, kGroundMarkColor);
    DrawLine3D(buildPoint_, ground_->point, kGroundMarkColor, WithAlpha(kGroundMarkColor, 0x80));
  }
  DrawAngle();
}

void CBuildStructMode::DrawModel() const {
  if (!PreparePlugin()) return;
  // The scoped values last until the function returns, so they also cover the deferred draws at
  // its end.
  const ScopedValue opacity(ModelOpacity, dragging_ ? kPlacingOpacity : 1.0f);
  const ScopedValue shadowless(ShadowPassActive, false);
  // In the colours of its materials, as the scene draws the model once it is built: the colours that an
  // exporter wrote for the vertices, transparent ones among them, are not what the model looks like.
  const ScopedState solid(*Device, {.lighting = true,
                                    .diffuseSource = ColorSource::Material,
                                    .ambientSource = ColorSource::Material,
                                    .depthTest = true,
                                    .depthWrite = true});
  // Whatever was queued before must go, or it would be drawn along with the preview below.
  ClearDeferredDraws();
  ClearHeadlightBeams();
  DrawPreview(GetPose());
  DrawDeferredDraws();
  DrawHeadlightBeams();
}

void CBuildStructMode::DrawAngle() const {
  const int split = GetAngleSplit();
  // A split of 72 gives whole degrees, so step 7 reads 35. A split of 32 leaves a remainder of 8,
  // so step 7 reads 7/32 of a turn.
  const bool wholeDegrees = 360 % split == 0;
  PaintOverlayText(wholeDegrees ? Format("%s: %d [deg]", LanguageTexts.Angle, angleStep_ * 360 / split)
                                : Format("%s: %d/%d [rad/2pi]", LanguageTexts.Angle, angleStep_, split),
                   {4, 52}, kWhite, {.shadow = kBlack});
}

}  // namespace maravel
