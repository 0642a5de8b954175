/*
 * Slides the top panel and the column of mode buttons in and out, and draws them with the header's
 * texts. UpdatePanels feeds the pointer to the two SlidingPanel timers and then offers the input
 * to the column. DrawHeader moves the panels on by one step as it draws them, so under a plain
 * header they stand still. BuildModeBar must come before whatever uses Column, and DestroyModeBar
 * ends that.
 */
#include "shell/mode_bar.h"

#include "foundation/core/format.h"
#include "foundation/core/settings.h"
#include "foundation/device/frame_timer.h"
#include "foundation/device/main_window.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "plugin/world.h"
#include "shell/mode_column.h"
#include "shell/scene_mode.h"
#include "shell/selected_plugins.h"
#include "ui/modal_queue.h"
#include "ui/overlay_areas.h"
#include "ui/pointer.h"
#include "ui/skin_style.h"
#include "ui/text_edit.h"
#include "ui/window.h"

namespace maravel {
namespace {

constexpr int kPanelSize = ModeColumn::kButtonSize;

// A panel that is in for as long as its timer runs, and then slides off the screen.
class SlidingPanel {
 public:
  // The greater the pull, the further out it comes to rest.
  explicit constexpr SlidingPanel(float pull) : pull_(pull) {}

  void Reset() { *this = SlidingPanel(pull_); }
  void ShowAWhile() { timer_ = kLongStay; }
  void Hold() { timer_ = kShortStay; }

  // The pointer brings it in from within `reach` of its edge, and keeps it in from a little further off.
  void Sense(bool hides, int pointerDistance, int reach) {
    constexpr int kExtraReach = 16;
    // The zone is 16 pixels deeper while the timer runs, so that a pointer resting on its border
    // does not make the panel go in and out.
    const bool near = pointerDistance < reach + (timer_ > 0 ? kExtraReach : 0);
    // A pointer nearby only tops the timer up to 30, so a longer stay with, say, 80 frames left is
    // not cut short.
    if (!hides || (near && timer_ < kShortStay)) Hold();
  }

  void Slide() {
    // Coming in, it covers half of the remaining way each frame: 0, 0.5, 0.75. Going out, it
    // settles at -10 times the pull, where the formula gives back the same value: -0.1 for the top
    // panel and -1.1 for the right one, whose open items stand one button width further left.
    slide_ = timer_ > 0 ? slide_ * 0.5f + 0.5f : slide_ * 0.9f - pull_;
    if (timer_ > 0) --timer_;
  }

  // How many pixels of it are on the screen.
  int Depth() const { return RoundToInt(slide_ * kPanelSize); }

 private:
  static constexpr int kShortStay = 30, kLongStay = 90;  // Frames.

  float pull_;
  int timer_ = kLongStay;
  float slide_ = 1;
};

constinit SlidingPanel TopPanel(0.01f);
constinit SlidingPanel RightPanel(0.11f);  // It takes the buttons beside it out of sight too.
std::optional<ModeColumn> Column;

const std::string& FrameRateText() { return Format("%.1f FPS", FrameTimer.FramesPerSecond()); }

void DrawPlainHeader() {
  PaintText(FrameRateText(), {4, 2}, kWhite, {.shadow = kBlack});
  if (ViewerPluginType) return;
  PaintText(CurrentScene->GetCaption(), {ScreenWidth / 2, 2}, kWhite,
            {.align = HAlign::Center, .shadow = kBlack});
  PaintText(CurrentLayout->GetDateCaption(), {ScreenWidth - 4, 2}, kWhite,
            {.align = HAlign::Right, .shadow = kBlack});
}

// The top row of the skin's frame picture, from the left edge to the corner above the column.
void DrawTopPanel(int top, int columnLeft) {
  struct Piece {
    int right;
    float u;  // At its right edge.
  };
  // Each piece begins where the one before it ended, on the screen and in the picture alike. The
  // fourth is stretched over whatever lies between 256 and the column, and the last is the corner.
  const Piece pieces[] = {
      {96, 0.375f}, {192, 0.5f}, {256, 0.75f}, {columnLeft, 0.875f}, {columnLeft + kPanelSize, 1}};
  Piece left{0, 0};
  for (const Piece piece : pieces) {
    PaintPicture(CurrentStyle().frame.picture.texture.get(), {left.u, 0, piece.u, 0.125f},
                 {left.right, top, piece.right - left.right, kPanelSize});
    left = piece;
  }
  // Fills the gap that opens under the corner as the top panel slides up, since the column itself
  // is drawn from kPanelSize down. With the panel fully in, the height is zero.
  ModeColumn::DrawBackground(columnLeft, top + kPanelSize, kPanelSize);
}

void DrawTopPanelTexts(int top) {
  const auto& style = CurrentStyle().frame;
  PaintText(HeaderCaption, {144, top + 6}, style.labelFontColor, {.align = HAlign::Center});
  PaintText(FrameRateText(), {256, top + 2}, style.infoFontColor);
  if (ViewerPluginType) return;
  PaintText(CurrentScene->GetCaption(), {(ScreenWidth - 296) / 2 + 232, top + 2}, style.infoFontColor,
            {.align = HAlign::Center});
  PaintText(CurrentLayout->GetDateCaption(), {ScreenWidth - kPanelSize, top + 2}, style.infoFontColor,
            {.align = HAlign::Right});
}

void DrawPanels() {
  for (SlidingPanel* const panel : {&TopPanel, &RightPanel}) {
    if (CurrentModalBox() || ViewerPluginType) panel->Hold();
    panel->Slide();
  }
  const int top = TopPanel.Depth() - kPanelSize, columnLeft = ScreenWidth - RightPanel.Depth();
  DrawTopPanel(top, columnLeft);
  if (TopPanel.Depth() > 0) NoteOverlayArea("top panel", {0, top, columnLeft, kPanelSize});
  Column->Draw(columnLeft);
  // Collected after the column is drawn, because drawing is what notes the areas of its buttons.
  std::vector<Rect> taken = WindowAreas(CurrentMode->Root());
  for (const OverlayArea& overlay : OverlayAreas()) taken.push_back(overlay.area);
  DrawModeButtonTip(taken);
  if (TopPanel.Depth() > 0) DrawTopPanelTexts(top);
}

}  // namespace

void BuildModeBar() {
  TopPanel.Reset();
  RightPanel.Reset();
  Column.emplace();
  if (ViewerPluginType == PluginKind::Skin) Column->Indicate(ModeId::SelectSkin);
}

void DestroyModeBar() { Column.reset(); }

void ReturnToNeutral() {
  // A selected item is left to make the change itself, through its onSelect. The neutral mode is
  // made current here only when no item is selected.
  if (!Column->Deselect() && !ViewerPluginType) FindMode(ModeId::Neutral)->MakeCurrent();
  ShowPanels();
}

void ShowTopPanel() { TopPanel.ShowAWhile(); }

void ShowPanels() {
  TopPanel.ShowAWhile();
  RightPanel.ShowAWhile();
}

bool UpdatePanels(HeaderStyle style) {
  if (ViewerPluginType) return false;
  TopPanel.Sense(CurrentSettings.hideTopPanel, Pointer.position.y, kPanelSize);
  RightPanel.Sense(CurrentSettings.hideRightPanel, ScreenWidth - 1 - Pointer.position.x, 2 * kPanelSize);
  // The column gets no input while text is edited, or typed digits could press the items, whose
  // keys are digits.
  if (style == HeaderStyle::Plain || TextEditingFlag || !Column->ProcessInput()) return false;
  RightPanel.ShowAWhile();
  return true;
}

void DrawHeader(HeaderStyle style) { style == HeaderStyle::Plain ? DrawPlainHeader() : DrawPanels(); }

void DrawSpeedStatus(HeaderStyle style) {
  const int factor = CurrentMode->GetSpeedFactor();
  if (factor == 1) return;
  const int top = style == HeaderStyle::Plain ? 0 : TopPanel.Depth() - kPanelSize;
  DrawBlinkingText(factor == 0 ? LanguageTexts.Paused : Format("%d %s", factor, LanguageTexts.XSpeed),
                   {ScreenWidth / 2, top + 36});
}

const CModeButton& ButtonOf(ModeId id) { return Column->ButtonOf(id); }

const CModeButton& GroupButtonOf(ModeId id) { return Column->GroupButtonOf(id); }

}  // namespace maravel
