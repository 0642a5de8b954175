#include "shell/wind_indicator.h"

#include <cmath>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/device/main_window.h"
#include "foundation/draw/view.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/skin_plugin.h"
#include "shell/mode.h"
#include "shell/selected_plugins.h"
#include "ui/modal_queue.h"
#include "ui/overlay_areas.h"

namespace maravel {
namespace {

// Metres at the usual field of view. The marks fade towards either end of their run.
constexpr float kMarkSpacing = 0.6f;
constexpr float kHalfRun = 1.5f * kMarkSpacing;

float MarkPhase = 0;  // Within half a spacing of 0.

// However strong the wind, the marks move less than half a spacing a frame, or they would seem to go back.
void DriftMarks(float metresPerFrame) {
  constexpr float kFastest = 0.27f;
  const float drift = kFastest * (1 - std::exp(-0.2f * metresPerFrame / kFastest));
  if (std::isfinite(drift)) MarkPhase = std::remainder(MarkPhase + drift, kMarkSpacing);
}

// Where the frame's model lies on the screen.
Rect ScreenBox(const CFrame& frame) {
  Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  for (const Vector3 corner : frame.GetWorldBox()) {
    const ScreenPosition at = WorldToScreen(corner);
    low = {std::min(low.x, at.x), std::min(low.y, at.y)};
    high = {std::max(high.x, at.x), std::max(high.y, at.y)};
  }
  const Point corner{ToInt(std::floor(low.x)), ToInt(std::floor(low.y))};
  return {corner.x, corner.y, ToInt(std::ceil(high.x)) - corner.x, ToInt(std::ceil(high.y)) - corner.y};
}

void DrawCompass(Vector3 position) {
  auto& [dial, needle] = SkinMarkers.compass;
  const Vector3 forward = ViewMatrix.Column(2);
  dial.SetPosition(position);
  dial.SetDirection({forward.x, 0, forward.z}, kAxisY);
  dial.DrawPlain();
  needle.SetPosition(position);
  needle.DrawPlain();
  NoteOverlayArea("compass", ScreenBox(dial));
}

void DrawWindMeter(Vector3 position) {
  const float speed = Length(WindVector);
  if (!CurrentModalBox()) DriftMarks(CurrentMode->GetSpeedFactor() * speed);

  CFrame& mark = SkinMarkers.windDirection;
  mark.SetDirection(WindDirection, kAxisY);
  for (const float place : {-1.5f, -0.5f, 0.5f, 1.5f}) {
    const float along = MarkPhase + place * kMarkSpacing;
    if (std::abs(along) >= kHalfRun) continue;
    mark.SetPosition(position + WindDirection * along * CameraZoomRatio);
    mark.DrawFaded(1 - std::abs(along) / kHalfRun);
  }

  Device->SetWorld(IdentityMatrix);
  const ScopedState crisp(*Device, {.filter = Filter::Point});
  PaintOverlayText(Format("%s: %.1f [m/s]", LanguageTexts.WindSpeed, speed * kFramesPerSecond),
                   {45 * ScreenWidth / 100, ScreenHeight - 16}, kWhite,
                   {.align = HAlign::Right, .shadow = kBlack});
}

}  // namespace

void DrawWindIndicator(CompassPlace place) {
  if (!CurrentSettings.compass) return;
  // Metres at the usual field of view, where the picture is some 16 m wide and 12 m high.
  const Vector2 offset = place == CompassPlace::HighLeft ? Vector2{-4, 4.5f} : Vector2{0, -4.5f};
  const Vector3 position =
      GetViewEye() + 14.5f * ViewMatrix.Column(2) +
      CameraZoomRatio * (offset.x * ViewMatrix.Column(0) + offset.y * ViewMatrix.Column(1));
  CurrentSkin->ScaleModels(CameraZoomRatio);
  DrawCompass(position);
  if (!ViewerPluginType && CurrentSettings.windMeter && CurrentSettings.wind) DrawWindMeter(position);
}

}  // namespace maravel
