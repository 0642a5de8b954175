/*
 * Runs the frame of a mode that shows the current scene: step, camera, picture, overlay,
 * interface, and then input. DisplayMode decides how much is drawn over the picture and whether
 * the widgets, menus and chat line take input. Derived modes supply HandleInput and DrawStatus,
 * and adjust the rest through small virtual queries. Input passes through the dialog, Esc and
 * ProcessShell before HandleInput sees it, and ProcessWidgets is left for the mode itself to call.
 * The code relies on a current scene, as GetCamera's result is used here without a null test.
 */
#include "shell/scene_mode.h"

#include <algorithm>

#include "foundation/core/scoped_value.h"
#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "foundation/device/main_window.h"
#include "foundation/draw/immediate.h"
#include "foundation/draw/view.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/view/helpers_3d.h"
#include "network/chat_panel.h"
#include "plugin/world.h"
#include "shell/capture.h"
#include "shell/mode_bar.h"
#include "shell/neutral_mode.h"
#include "shell/shortcuts.h"
#include "shell/wind_indicator.h"
#include "ui/map_overlay.h"
#include "ui/modal_queue.h"
#include "ui/overlay_areas.h"
#include "ui/paint.h"
#include "ui/pointer.h"
#include "ui/popup_menu.h"
#include "ui/text_edit.h"

namespace maravel {
namespace {

bool IsInterfaceShown() { return DisplayMode == DisplayLevel::Full; }

HeaderStyle SceneHeaderStyle() { return IsInterfaceShown() ? HeaderStyle::Panels : HeaderStyle::Plain; }

bool IsAnyButtonDown() {
  return std::ranges::any_of(std::array{MouseButton::Left, MouseButton::Right, MouseButton::Middle},
                             IsButtonDown);
}

// A cross at the point that the camera turns about, and a plumb line from there to the ground.
void DrawFocusMarker(Vector3 focus) {
  constexpr Color kRed = 0xFFFF0000;
  DrawMarkerOverlay(focus);
  for (const Vector3 direction : {-kAxisY, kAxisY}) {
    // The focus may lie above or below the ground, so both directions are tried. Looking up from
    // below meets the surface from behind, hence the back sides.
    const PickSides sides = direction.y < 0 ? PickSides::Front : PickSides::Back;
    if (const std::optional<PickHit> hit = CurrentScene->IntersectSurface(focus, direction, sides)) {
      const auto& [a, b, c] = hit->triangle;
      DrawMarker(hit->point, TriangleNormal(a, b, c), kRed);
      DrawLine3D(hit->point, focus, kRed, WithAlpha(kRed, 0x80));
    }
  }
}

}  // namespace

CCamera* GetCamera() { return CurrentScene ? &CurrentScene->Camera() : nullptr; }

void UpdateCameraView() { GetCamera()->UpdateView(PreviewLight::No); }

void DrawBlinkingText(std::string_view text, Point at) {
  constexpr TextOptions kOutlined{.align = HAlign::Center, .shadow = kBlack};
  // The letters blink within an outline that stays, or they would vanish over bright ground.
  PaintText(text, at, kBlack, kOutlined);
  // The clamp keeps the alpha within a byte: 0.2 gives 51, and 1.3 gives 255 rather than 332.
  PaintOverlayText(text, at, WithAlpha(kWhite, RoundToInt(255 * std::clamp(BlinkValue, 0.0f, 1.0f))),
                   kOutlined);
}

void CSceneMode::Activate() {
  KeyboardFocus = nullptr;
  auto* const neutral = FindMode<CNeutralMode>(ModeId::Neutral);
  // Leaving the neutral mode for another scene mode ends its selection, so that its track target
  // does not go on steering the camera. The neutral mode must be registered by now.
  if (neutral != this) neutral->ClearSelection();
  GetCamera()->Activate();
  Enter();
}

void CSceneMode::UpdateCamera() { UpdateCameraView(); }

void CSceneMode::Frame() {
  // Only the step is left out while a box is open or the mode holds the simulation; the picture is
  // still drawn and the camera still moves.
  if (!CurrentModalBox() && !HoldsSimulation()) CurrentLayout->Step();
  UpdateCamera();
  UpdateListener();
  if (CurrentSettings.stereoscopy) {
    DrawStereoPair();
  } else {
    DrawScene();
  }
  if (DisplayMode != DisplayLevel::PictureOnly) DrawOverlay();
  DrawInterface();
  EndFrame();
  CaptureFrameHook(this);
  CycleTabFocus();
  if (!ProcessDialog()) ProcessInput();
}

void CSceneMode::DrawScene() {
  ApplyTextureFilter();
  CurrentLayout->Draw(IsInterfaceShown());
}

void CSceneMode::DrawStereoPair() {
  const float sign = CurrentSettings.stereoMethod == StereoMethod::Parallel ? 1 : -1;
  // Each eye moves by half the interval. With an interval of 0.5, the left picture is drawn at
  // -0.25 and the right at 0.25 for Parallel, and the other way round otherwise.
  const float shift = sign * CurrentSettings.stereoInterval / 2;
  DrawEye(0, -shift);
  DrawEye(ClientWidth / 2, shift);
  // The overlay and the interface cover the whole window, so the full viewport is set again and
  // the camera is rebuilt without an eye's shift.
  SetViewport(0, 0, ClientWidth, ClientHeight);
  UpdateCamera();
  BeginFrame(0);  // It keeps the two pictures.
}

void CSceneMode::DrawEye(int left, float shift) {
  // Must be in force before UpdateCamera, and ends with this function so that later views are
  // centred.
  const ScopedValue eye(StereoEyeShift, shift);
  SetViewport(left, 0, ClientWidth / 2, ClientHeight);
  UpdateCamera();
  DrawScene();
}

void CSceneMode::DrawOverlay() {
  DrawStatus();
  if (IsInterfaceShown() && !HidesFocusMarker() && IsAnyButtonDown()) DrawFocusMarker(GetCamera()->focus);
  // The map overlay is painted over the scene whatever its depth, so this comes after DrawStatus
  // and the focus marker.
  Device->Change({.depthTest = false, .depthWrite = false});
  FlushMapOverlay();
  Device->Change({.lighting = true});
  DrawWindIndicator(GetCompassPlace());
}

void CSceneMode::DrawInterface() {
  BeginInterface();
  if (IsInterfaceShown()) root_.Draw();
  if (DisplayMode != DisplayLevel::PictureOnly) {
    GetCamera()->DrawInfo(ShowsCameraOptions(), !ShowsCabDesk());
    if (IsInterfaceShown()) DrawHints();
    DrawHeader(SceneHeaderStyle());
    DrawSpeedStatus(SceneHeaderStyle());
    // Under the status line: a recording that was begun but takes no frames yet.
    PaintOverlayText(RecordingWait(*this), {ScreenWidth / 2, 52}, kWhite,
                     {.align = HAlign::Center, .shadow = kBlack});
    DrawChatLog(root_);
  }
  const bool boxOpen = DrawModalBox();
  if (IsInterfaceShown()) DrawPopupMenus();

  // An open box needs a pointer that moves, so it overrides the mode's wish to lock it.
  const bool locked = !boxOpen && LocksPointer();
  Pointer.Update(locked);
  // With only the picture on show, the pointer appears just for a box. With the full interface it
  // is hidden while locked, and at other levels it is drawn even then.
  const bool hidden = DisplayMode == DisplayLevel::PictureOnly ? !boxOpen : IsInterfaceShown() && locked;
  if (!hidden) Pointer.Draw();
}

void CSceneMode::ProcessInput() {
  if (ClosePopupMenusOnEscape()) return;
  if (IsEscapeForScreen()) return ReturnToNeutral();
  if (!ProcessShell()) HandleInput();
}

bool CSceneMode::ProcessShell() {
  // The order is the precedence: the first to take the input keeps the later ones from seeing it
  // in this frame.
  return UpdatePanels(SceneHeaderStyle()) || HandleShortcutKeys() || UpdatePopupMenus() ||
         (DisplayMode != DisplayLevel::PictureOnly && ProcessChatInput());
}

bool CSceneMode::ProcessWidgets() {
  // The mode is compared after the widgets have run, because one of their callbacks may have
  // changed CurrentMode.
  return IsInterfaceShown() && (root_.ProcessInput() || CurrentMode != this);
}

}  // namespace maravel
