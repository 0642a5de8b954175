// Selecting structures or stations, by a click or a box, and deleting them.
#pragma once

#include "editor/selection_drag.h"
#include "layout/editing.h"
#include "shell/scene_mode.h"

namespace maravel {

class CEditStructMode : public CSceneMode {
 private:
  // What stations differ in.
  virtual EditSubject Subject() const { return EditSubject::Structs; }
  virtual void QuerySelection(PickKind kind) const;
  virtual void DeleteSelected() const;

  void OnActivate() final;
  void HandleInput() final;
  void DrawStatus() final;

  void Query(PickKind kind, Vector2 corner, Vector2 opposite) const;

  SelectionDrag drag_;
};

class CEditStationMode final : public CEditStructMode {
  EditSubject Subject() const override { return EditSubject::Stations; }
  void QuerySelection(PickKind kind) const override;
  void DeleteSelected() const override;
};

}  // namespace maravel
