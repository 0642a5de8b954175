// Changing track that has been laid. Each sub-mode works on one kind of thing: it selects and deletes it,
// joins two of it, or gives the selected track a block name or a speed limit.
#pragma once

#include <array>

#include "editor/selection_drag.h"
#include "editor/track/connect_tools.h"
#include "shell/scene_mode.h"
#include "ui/buttons.h"
#include "ui/labels.h"
#include "ui/popup_menu.h"
#include "ui/window.h"

namespace maravel {

class TrackQuery;

class CEditRailMode final : public CSceneMode {
 public:
  // In the order of their buttons.
  enum class SubMode { Rail, Pier, Pole, Line, ConnectLine, Warp, ConnectWarp, RailBlock, SpeedLimit };
  static constexpr int kSubModeCount = 9;

  CEditRailMode();

 private:
  void OnActivate() override;
  void HandleInput() override;
  void DrawStatus() override;

  void ChooseSubMode();
  void PublishHighlights() const;
  void SplitTrack();
  void Select();
  void RightClick();
  void Query(const TrackQuery& query) const;
  void DeleteSelected() const;
  void DrawSettingOfPicked() const;

  bool WorksOnRailWays() const;
  ConnectTool* Tool();  // Null unless the sub-mode joins things.

  CWindow window_;
  CLabel label_;
  std::array<CRadioButton, kSubModeCount> buttons_;
  CPopupMenu railBlockMenu_, speedLimitMenu_;

  SubMode subMode_ = SubMode::Rail;
  SelectionDrag drag_;
  WireTool wireTool_;
  WarpTool warpTool_;
};

}  // namespace maravel
