// Placing structures and stations. The current plugin follows the mouse over the ground, the arrow keys turn
// it, and each click builds one more.
#pragma once

#include <optional>

#include "layout/scene/scene.h"
#include "shell/build_mode.h"
#include "ui/key_repeat.h"

namespace maravel {

class CBuildStructMode : public CBuildMode {
 private:
  // What stations differ in. The last two are called only while there is a plugin.
  virtual CStructPlugin* Plugin() const;
  virtual void CreateObject(const Pose& pose) const;
  virtual void DrawPreview(const Pose& pose) const;

  void OnActivate() final;
  void HandleInput() final;
  void DrawStatus() final;

  void Turn();
  void WaitForStart();
  void Place();
  void Build() const;
  bool PreparePlugin() const;
  Pose GetPose() const;
  void DrawModel() const;
  void DrawAngle() const;

  int angleStep_ = 0;
  KeyRepeat repeat_;
  std::optional<SurfacePoint> ground_;  // Below or above the build point.
};

class CBuildStationMode final : public CBuildStructMode {
  CStructPlugin* Plugin() const override;
  void CreateObject(const Pose& pose) const override;
  void DrawPreview(const Pose& pose) const override;
};

}  // namespace maravel
