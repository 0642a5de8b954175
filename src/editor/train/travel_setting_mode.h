// Telling trains what to do. A click on a point or a station opens its routines in a side panel, and holds
// the simulation still; under manual control it throws the point instead.
#pragma once

#include "editor/train/routine_panels.h"
#include "shell/scene_mode.h"

namespace maravel {

class CRailConnector;
class CScene;
class CStation;

class CTravelSettingMode final : public CSceneMode {
 public:
  CTravelSettingMode();

 private:
  // What lies under the pointer: a point or a station, whichever is nearer.
  struct Target {
    CRailConnector* point = nullptr;
    CStation* station = nullptr;
    float distance = -1;
  };

  void OnActivate() override;
  void HandleInput() override;
  void DrawStatus() override;
  bool HoldsSimulation() const override { return pointPanel_.shown || diaPanel_.shown; }

  static Target MarkTarget();
  void Click(const Target& target);
  void ClickPoint(CRailConnector& point);
  void ClickStation(CStation& station);
  void ClosePanels();

  CPointSettingPanel pointPanel_{root_};
  CDiaSettingPanel diaPanel_{root_};
  CRailConnector* editedPoint_ = nullptr;
  const CScene* scene_ = nullptr;  // Of whatever is being edited.
};

}  // namespace maravel
