/*
 * Edits laid track in one of nine sub-modes, chosen with radio buttons or the Up and Down keys. A
 * frame of input first settles the sub-mode, then publishes the highlight flags, and then lets the
 * pointer split track, select things or join two of them. Queries leave what they find in shared
 * pick variables such as RailScreenPick, which the marking, splitting and drawing code reads
 * afterwards. Changes to the scene record an undo step first and rebuild the models last. During a
 * network session only the camera responds.
 */
#include "editor/track/edit_rail_mode.h"

#include "foundation/core/format.h"
#include "foundation/core/text.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "layout/editing.h"
#include "layout/frame_state.h"
#include "layout/layout.h"
#include "layout/lockstep.h"
#include "layout/scene/scene.h"
#include "layout/track/picking.h"
#include "layout/view/helpers_3d.h"
#include "plugin/world.h"
#include "shell/mode_bar.h"
#include "ui/modal_boxes.h"
#include "ui/overlay_areas.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

// The order must be that of SubMode, because the index of the selected button is cast straight to
// it. Pointers to members let the table be constant while the texts themselves are looked up in
// the constructor.
constexpr std::array<TextKey, CEditRailMode::kSubModeCount> kSubModeNames{
    &LanguageTable::SelectEditRail, &LanguageTable::SelectEditPier, &LanguageTable::SelectEditPole,
    &LanguageTable::SelectEditLine, &LanguageTable::ConnectLine,    &LanguageTable::SelectWarp,
    &LanguageTable::ConnectWarp,    &LanguageTable::RailBlock,      &LanguageTable::SpeedLimit};
constexpr int kButtonsPerColumn = 5;
constexpr int kLongestAnswer = 64;

void SetRailBlock(const std::string& name) {
  RecordUndo();
  CurrentScene->Track().SetRailBlockOfSelected(name);
  CurrentScene->RebuildModels();
}

// Anything but a number from 0 up lifts the limit.
void SetSpeedLimit(const std::string& text) {
  RecordUndo();
  // An answer without a number takes the fallback, and a number below kNoSpeedLimit is raised to
  // it. This is how the empty answer from the delete item lifts the limit.
  const int limit = LeadingInteger(text).value_or(kNoSpeedLimit);
  CurrentScene->Track().SetSpeedLimitOfSelected(std::max(limit, kNoSpeedLimit));
  CurrentScene->RebuildModels();
}

// Deleting a setting is giving an empty answer.
void FillSettingMenu(CPopupMenu& menu, const std::string& setCaption, const std::string& question,
                     const std::string& deleteCaption, void (*set)(const std::string&)) {
  // Both commands capture by copy, since they run after this call has returned and its parameters
  // are gone.
  menu.AddItem(setCaption, [=] { AskText(question, setCaption, "", kLongestAnswer, set); });
  menu.AddItem(deleteCaption, [=] { set(""); });
}

}  // namespace

CEditRailMode::CEditRailMode() {
  const LanguageTable& texts = LanguageTexts;
  // Its shadow ends where the wind speed's line begins.
  window_.Create(16, ScreenHeight - 148, 224, 128, texts.EditOption, &root_, true);
  window_.closeBox.onClick = ReturnToNeutral;
  label_.Create(8, 20, 208, 16, texts.EditMode_UpDn, &window_);
  for (int i = 0; i < kSubModeCount; ++i) {
    // Columns fill from top to bottom: button 7 gets column 1 and row 2, so x = 114 and y = 68.
    // Each button is linked to the one before it, and the group is then read and set through the
    // first.
    buttons_[i].Create(8 + 106 * (i / kButtonsPerColumn), 36 + 16 * (i % kButtonsPerColumn), 102, 16,
                       texts.*kSubModeNames[i], &window_, i > 0 ? &buttons_[i - 1] : nullptr);
  }
  FillSettingMenu(railBlockMenu_, texts.SetRailBlock, texts.RailBlockNameInquireMessage,
                  texts.DeleteRailBlock, SetRailBlock);
  FillSettingMenu(speedLimitMenu_, texts.SetSpeedLimit, texts.SpeedLimitInquireMessage,
                  texts.DeleteSpeedLimit, SetSpeedLimit);
}

// Starts without the marks, first clicks or half-drawn box of an earlier visit, so that the next
// click or Delete acts only on what is chosen from now on.
void CEditRailMode::OnActivate() {
  CurrentEditSubject = EditSubject::Track;
  CurrentScene->Track().ClearMarks();
  wireTool_.Reset();
  warpTool_.Reset();
  drag_.Cancel();
}

// Block names and speed limits are given to selected rail ways, so these two sub-modes share the
// selection and splitting of Rail.
bool CEditRailMode::WorksOnRailWays() const {
  return subMode_ == SubMode::Rail || subMode_ == SubMode::RailBlock || subMode_ == SubMode::SpeedLimit;
}

ConnectTool* CEditRailMode::Tool() {
  if (subMode_ == SubMode::ConnectLine) return &wireTool_;
  return subMode_ == SubMode::ConnectWarp ? &warpTool_ : nullptr;
}

void CEditRailMode::HandleInput() {
  window_.UpdateHover();
  // Ends the frame's input early, so a newly chosen button reaches subMode_ and the flags only in
  // a frame that gets past this line.
  if (ProcessWidgets()) return;
  ChooseSubMode();
  PublishHighlights();
  if (ActiveSession) {
    GetCamera()->ProcessInput(DragStyle::GroundPlane);
  } else if (IsAltDown()) {
    // Select() does not run while Alt is down, so a box begun before would otherwise resume when
    // the key is released.
    drag_.Cancel();
    if (WorksOnRailWays()) SplitTrack();
  } else {
    Select();
  }
}

void CEditRailMode::ChooseSubMode() {
  const int step = IsKeyPressed(Key::Down) - IsKeyPressed(Key::Up);
  // Adding the count keeps the remainder from going negative: Up from the first button gives (0 -
  // 1 + 9) % 9 = 8, and Down from the last gives (8 + 1 + 9) % 9 = 0.
  const int chosen = (buttons_.front().GetSelected() + step + kSubModeCount) % kSubModeCount;
  buttons_.front().SetSelected(chosen);
  // Marks are cleared only on a real change, so a selection outlasts the frame but is not carried
  // into a sub-mode that handles another kind of thing.
  if (std::exchange(subMode_, SubMode{chosen}) != SubMode{chosen}) CurrentScene->Track().ClearMarks();
}

void CEditRailMode::PublishHighlights() const {
  // Alt swaps the highlights: the one rail way about to be split replaces those that share a block
  // or a limit. DrawStatus() reads pickedRailWay back.
  const bool splitting = IsAltDown();
  EditRailFlags = {.railWays = WorksOnRailWays(),
                   .piers = subMode_ == SubMode::Pier,
                   .poles = subMode_ == SubMode::Pole,
                   .lines = subMode_ == SubMode::Line,
                   .warps = subMode_ == SubMode::Warp,
                   .pickedRailWay = splitting && WorksOnRailWays(),
                   .sameRailBlock = !splitting && subMode_ == SubMode::RailBlock,
                   .sameSpeedLimit = !splitting && subMode_ == SubMode::SpeedLimit};
}

void CEditRailMode::SplitTrack() {
  // Refreshes RailScreenPick for the spot under the pointer, which the condition below and the
  // split rely on.
  CurrentScene->Track().SelectObjects({PickKind::Spot, PointerPosition()}, subMode_ == SubMode::Rail);
  // The camera call stands first because the short circuit would otherwise skip it, and the view
  // would not move while no track is under the pointer.
  if (GetCamera()->ProcessInput(DragStyle::GroundPlane) != CameraInput::LeftClicked || !RailScreenPick)
    return;
  RecordUndo();
  RailScreenPick.found.railWay->Split(RailScreenPick.found);
  CurrentScene->RebuildModels();
}

void CEditRailMode::Select() {
  ConnectTool* const tool = Tool();
  // Must come before Click() below, which acts on what this frame's pick has found.
  if (tool) tool->Pick();
  const CameraInput input = GetCamera()->ProcessInput(DragStyle::EdgePan);
  if (input == CameraInput::RightClicked) return RightClick();

  const SelectionDrag::Result result =
      drag_.Follow(input, [this](PickKind kind, Vector2 corner, Vector2 opposite) {
        Query({kind, corner, opposite});
      });
  if (tool && result == SelectionDrag::Result::Clicked) tool->Click();
  // Delete waits until the drag is no longer busy, so it never acts on a selection that is still
  // being made.
  if (result != SelectionDrag::Result::Busy && IsKeyPressed(Key::Delete)) DeleteSelected();
}

void CEditRailMode::RightClick() {
  if (ConnectTool* const tool = Tool()) tool->Reset();
  if (subMode_ == SubMode::RailBlock) railBlockMenu_.Open();
  if (subMode_ == SubMode::SpeedLimit) speedLimitMenu_.Open();
}

// Only PickKind::Point finds anything.
void CEditRailMode::Query(const TrackQuery& query) const {
  TrackNetwork& track = CurrentScene->Track();
  if (WorksOnRailWays()) {
    track.SelectObjects(query, subMode_ == SubMode::Rail);
    // Marks the picked span only, not the whole rail way. Here and below the mark is added to the
    // other flags, which stay as they are.
    if (RailScreenPick) RailScreenPick.found.railWay->SpanFlags(RailScreenPick.found.span) |= kMarked;
  } else if (subMode_ == SubMode::Pier) {
    track.SelectPiers(query);
    if (PierPick) PierPick.found->flags |= kMarked;
  } else if (subMode_ == SubMode::Pole) {
    track.SelectPoles(query);
    // The pick is of an arm, but the mark goes to its whole pole.
    if (PoleArmPick) PoleArmPick.found.pole->flags |= kMarked;
  } else if (subMode_ == SubMode::Line) {
    track.SelectLines(query);
    if (LinePick) LinePick.found->flags |= kMarked;
  } else if (subMode_ == SubMode::Warp) {
    CurrentLayout->Warps().Pick(query);
    if (WarpPick) WarpPick.found.railWay->SpanFlags(0) |= kMarked;
  }
}

void CEditRailMode::DeleteSelected() const {
  RecordUndo();
  TrackNetwork& track = CurrentScene->Track();
  switch (subMode_) {
    case SubMode::Rail:
      track.DeleteSelectedRailWays();
      CurrentLayout->Warps().DeleteSelected();  // Also those that have lost their track.
      break;
    case SubMode::Pier: track.DeletePier(nullptr); break;
    case SubMode::Pole: track.DeletePole(nullptr); break;
    case SubMode::Line: track.DeleteLine(nullptr); break;
    case SubMode::Warp: CurrentLayout->Warps().DeleteSelected(); break;
    default: return;
  }
  CurrentScene->RebuildModels();
}

void CEditRailMode::DrawStatus() {
  if (DisplayMode != DisplayLevel::Full) return;
  if (ActiveSession) return DrawCannotEditNotice();
  if (EditRailFlags.pickedRailWay) DrawPickedRailWayEnds();
  if (const ConnectTool* const tool = Tool()) tool->Draw();
  DrawSettingOfPicked();
  drag_.DrawBox();
}

void CEditRailMode::DrawSettingOfPicked() const {
  if (!RailScreenPick) return;
  const CRailWay& way = *RailScreenPick.found.railWay;
  // Stays empty in the other sub-modes, for a way without a block name and for a negative limit. A
  // limit of 0 is a real one and is shown.
  std::string text;
  if (subMode_ == SubMode::RailBlock && !way.RailBlock().empty()) {
    text = Format("%s: %s", LanguageTexts.RailBlock, way.RailBlock());
  } else if (subMode_ == SubMode::SpeedLimit && way.SpeedLimit() >= 0) {
    text = Format("%s: %d [km/h]", LanguageTexts.SpeedLimit, way.SpeedLimit());
  }
  BeginOverlayLines();
  PaintOverlayText(text, {4, 36}, kWhite, {.shadow = kBlack});
}

}  // namespace maravel
