// What the camera shows of its settings for a moment after one has changed.

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/draw/immediate.h"
#include "foundation/draw/text_cache.h"
#include "layout/view/camera.h"
#include "ui/overlay_areas.h"

namespace maravel {
namespace {

// The timer starts at 60: the read-out is solid until it falls below 10, then fades from 9/10 to
// 1/10.
constexpr int kFadeFrames = 10;
constexpr int kGaugeRadius = 50, kTickInnerRadius = 40, kDegreesPerTick = 15;
constexpr int kLineHeight = 16, kOptionsColumn = 110;

// At an angle from straight up.
Point Around(Point center, float angle, float radius) {
  // Screen y grows downward, hence the minus: angle 0 lies above the centre, and a quarter turn to
  // its right.
  return center + Point{RoundToInt(std::sin(angle) * radius), RoundToInt(-std::cos(angle) * radius)};
}

// The shadow goes first, one pixel down and to the right, so that the white line covers it where
// they meet.
void DrawShadowedLine(Point from, Point to, int fromAlpha, int toAlpha) {
  // A colour of 0 would stand for the first one.
  DrawLine2D(from.x + 1, from.y + 1, to.x + 1, to.y + 1, WithAlpha(kBlack, fromAlpha),
             WithAlpha(kBlack, std::max(toAlpha, 1)));
  DrawLine2D(from.x, from.y, to.x, to.y, WithAlpha(kWhite, fromAlpha), WithAlpha(kWhite, toAlpha));
}

// A protractor with the field of view laid on it.
void DrawGauge(Point center, float fieldOfView, float opacity) {
  Device->SetTexture(nullptr);
  for (int degrees = -90; degrees <= 90; degrees += kDegreesPerTick) {
    const float angle = Radians(static_cast<float>(degrees));
    DrawShadowedLine(Around(center, angle, kGaugeRadius), Around(center, angle, kTickInnerRadius),
                     RoundToInt(128 * opacity), 0);
  }
  const int alpha = RoundToInt(255 * opacity);
  // Half the field lies on each side of straight up: 90 degrees puts the legs at -45 and 45. Even
  // the widest field, 179 degrees, stays within the half circle.
  for (const float angle : {-fieldOfView / 2, fieldOfView / 2}) {
    DrawShadowedLine(center, Around(center, angle, kGaugeRadius), alpha, alpha);
  }
}

}  // namespace

void CCamera::DrawInfo(bool showOptions, bool showGauge) {
  if (readoutTimer_ < 1) return;
  // The timer runs down here and nowhere else in the drawing, so a second call in the same frame
  // would shorten the display.
  const float opacity = static_cast<float>(std::min(readoutTimer_--, kFadeFrames)) / kFadeFrames;
  const int left = ScreenWidth * 60 / 100;
  // The two lines of text below start 32 and 16 pixels from the bottom, which leaves the gauge's
  // base just above them.
  const Point gaugeCenter{left + kGaugeRadius, ScreenHeight - 40};
  if (showGauge) {
    DrawGauge(gaugeCenter, effectiveFieldOfView_, opacity);
    // Only the upper half circle is taken up. The extra pixel counts the centre's own column and
    // row.
    NoteOverlayArea("field of view",
                    {left, gaugeCenter.y - kGaugeRadius, 2 * kGaugeRadius + 1, kGaugeRadius + 1});
  }

  // The colour fades the outline with the text.
  const auto print = [opacity](int x, int linesFromBottom, std::string_view text) {
    PaintOverlayText(text, {x, ScreenHeight - linesFromBottom * kLineHeight},
                     WithAlpha(kWhite, RoundToInt(255 * opacity)), {.shadow = kBlack});
  };
  // The field in effect, which AutoZoom can make different from the one that was set.
  print(left, 2, Format("%s: %.1f [deg]", LanguageTexts.FieldOfView, Degrees(effectiveFieldOfView_)));
  print(left, 1, Format("%s: %.1f [m]", LanguageTexts.Distance, dist));
  if (!showOptions) return;

  // Indexed by CameraMode, so the order must match its values, and a new mode needs a name here.
  static constexpr std::array kModeNames{"OFF", "HORZ", "ALL"};
  const int x = left + kOptionsColumn;
  print(x, 3, Format("%s: %s", LanguageTexts.FixViewpoint, fixViewpoint_ ? "ON" : "OFF"));
  print(x, 2, Format("%s: %s", LanguageTexts.AutoZoom, autoZoom_ ? "ON" : "OFF"));
  print(x, 1, Format("%s: %s", LanguageTexts.Local, kModeNames[static_cast<std::size_t>(mode_)]));
}

}  // namespace maravel
