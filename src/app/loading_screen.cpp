/*
 * Plays the opening and then shows one frame for each stage of loading. LoadingScreenFrame drives
 * it all: it moves frame_ forward, and Draw derives the place, height and opacity of each letter
 * from that number alone. Once frame_ has reached kOpeningFrames it stays there, and the progress
 * bar is painted as well. The caller must announce a stage before doing its work, since
 * stagesDone_ counts the calls already completed.
 */
#include "app/loading_screen.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/core/format.h"
#include "foundation/device/device.h"
#include "foundation/device/frame_timer.h"
#include "foundation/device/input.h"
#include "foundation/device/main_window.h"
#include "ui/paint.h"

namespace maravel {
namespace {

constexpr int kOpeningFrames = 30;
constexpr int kSettlingFrames = 10;  // For one letter.

constexpr int kLetterCount = 10, kLettersInRow = 4;
constexpr int kLetterSize = 32, kLetterPitch = 56;
// The last letter adds its size instead of a pitch: 9 * 56 + 32 = 536 pixels.
constexpr int kTitleWidth = (kLetterCount - 1) * kLetterPitch + kLetterSize;
constexpr std::array<Color, kLetterCount> kTints{0x0000FF, 0x002AFF, 0x0055FF, 0x007FFF, 0x00AAFF,
                                                 0x00D4FF, 0x00FFFF, 0x008000, 0x00BF00, 0x00FF00};

// The picture is a grid of four by four cells, filled row by row. Letter 5 is in column 1 of row
// 1, so u and v both start at 0.25. The row is an integer division, done before the multiplication
// by kSize.
UvRect LetterUv(int index) {
  constexpr float kSize = 1.0f / kLettersInRow;
  const float u = index % kLettersInRow * kSize, v = index / kLettersInRow * kSize;
  return {u, v, u + kSize, v + kSize};
}

// The letter drawn out towards a point above the middle of the screen, as if light fell through it.
void DrawGlow(Rect letter, UvRect uv, int framesLeft, int alpha) {
  // Runs from 14 down to 4 as the letter settles, and the 4 keeps it from reaching zero. The upper
  // edge thus climbs from 18 to 64 pixels above the letter, while its ends move from a seventh to
  // half of the way to the middle of the screen.
  const int damping = framesLeft + 4;
  const auto lean = [&](int x) { return x + 2 * (ScreenWidth / 2 - x) / damping; };
  const auto corner = [&](int x, int y, Color color, Vector2 texel) {
    return TexturedScreenVertex{{x - 0.5f, y - 0.5f}, WithAlpha(color, alpha / 4), texel};
  };
  const int top = letter.y - 256 / damping;
  Device->Draw(Primitive::TriangleFan,
               std::array{corner(lean(letter.x), top, kBlack, {uv.u0, uv.v0}),
                          corner(lean(letter.Right()), top, kBlack, {uv.u1, uv.v0}),
                          corner(letter.Right(), letter.Bottom(), kWhite, {uv.u1, uv.v1}),
                          corner(letter.x, letter.Bottom(), kWhite, {uv.u0, uv.v1})});
}

Rect Inset(Rect area, int by) {
  return {area.x + by, area.y + by, area.width - 2 * by, area.height - 2 * by};
}

void PaintShaded(Rect area, Color top, Color bottom) { PaintGradient(area, {top, top, bottom, bottom}); }

}  // namespace

LoadingScreen::LoadingScreen(int stageCount) : stageCount_(stageCount) {
  letters_.LoadFromResource("OPENING");
}

void LoadingScreen::LoadingScreenFrame(std::string_view nextStage) {
  // The first call draws frames 0 to 30. The break skips the increment, so a later call starts at
  // 30, draws once and leaves.
  for (;; ++frame_) {
    if (!PumpMessages()) return CloseMainWindow();
    PollInput();
    Draw(nextStage);
    if (IsAltDown() && IsKeyPressed(Key::F4)) std::_Exit(EXIT_SUCCESS);
    WaitFrame();
    if (frame_ == kOpeningFrames) break;
  }
  ++stagesDone_;
}

void LoadingScreen::Draw(std::string_view nextStage) const {
  // A frame that cannot begin is skipped, but the loop still counts it.
  if (!BeginFrame(kBlack)) return;
  const ScopedState glowing(
      *Device, {.blend = Blend::Add, .depthTest = false, .cull = Cull::None, .filter = Filter::Linear});
  for (int index = 0; index < kLetterCount; ++index) DrawLetter(index);
  Device->Change({.blend = Blend::Alpha, .filter = Filter::Point});
  if (frame_ == kOpeningFrames) DrawProgress(nextStage);
  EndFrame();
}

void LoadingScreen::DrawLetter(int index) const {
  // The starts are spread over the first 20 frames: letter 0 starts at frame 0, letter 4 at 8 and
  // letter 9 at 20. The last one therefore settles exactly at frame 30.
  const int age = frame_ - (kOpeningFrames - kSettlingFrames) * index / (kLetterCount - 1);
  if (age < 0) return;
  const int framesLeft = std::max(kSettlingFrames - age, 0);
  const int alpha = std::min(255 * age / kSettlingFrames, 255);
  // Half of the extra height goes above the letter and half below. At age 5 the spread is 64, so
  // the letter is 160 pixels high at alpha 127; at age 10 it has its own size and is opaque.
  const int spread = 128 * framesLeft / kSettlingFrames;
  const Rect area{(ScreenWidth - kTitleWidth) / 2 + kLetterPitch * index,
                  (ScreenHeight - kLetterSize) / 2 - spread, kLetterSize, kLetterSize + 2 * spread};
  Device->SetTexture(letters_.GetTexture());
  DrawGlow(area, LetterUv(index), framesLeft, alpha);
  PaintPicture(letters_.GetTexture(), LetterUv(index), area, WithAlpha(kTints[index], alpha));
}

void LoadingScreen::DrawProgress(std::string_view nextStage) const {
  constexpr Color kSilver = 0xFFC0C0C0;
  const Rect box{(ScreenWidth - 128) / 2, ScreenHeight - 48, 128, 12};
  Rect bar = Inset(box, 2);
  // Divided by one less than the count, so that the bar is full while the last stage is named.
  // With 15 stages, 7 done give 124 * 7 / 14 = 62 pixels. There must be at least two stages, or
  // this divides by zero.
  bar.width = bar.width * stagesDone_ / (stageCount_ - 1);
  PaintShaded(box, kSilver, 0xFF808080);
  PaintFill(Inset(box, 1), 0x80000000);
  PaintShaded(bar, 0xC080C0FF, 0xC0406080);
  PaintText(Format("Loading %s...", nextStage), {ScreenWidth / 2, ScreenHeight - 32}, kSilver,
            {.align = HAlign::Center});
}

}  // namespace maravel
