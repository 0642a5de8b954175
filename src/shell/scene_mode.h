// A view of the current scene in which the simulation runs. A frame steps the layout, draws it, draws the
// interface over it, and then takes the input. There is always a current scene while such a mode is current.
#pragma once

#include <string_view>

#include "layout/frame_state.h"
#include "platform/math/vector.h"
#include "shell/mode.h"
#include "shell/wind_indicator.h"

namespace maravel {

class CCamera;

class CSceneMode : public CMode {
 public:
  bool IsPausing() const final { return HoldsSimulation(); }

  // Builds the view and the projection: once a frame, and again for each eye and each tile of a picture.
  virtual void UpdateCamera();

 protected:
  // The input that no box, Esc, mode button, shortcut, menu or chat line has taken. The widgets are the
  // mode's to serve: see ProcessWidgets.
  virtual void HandleInput() = 0;
  // The mode's own 3-D and 2-D marks, under the widgets. Not called when only the picture is shown.
  virtual void DrawStatus() {}

  virtual bool HoldsSimulation() const { return false; }
  virtual bool ShowsCameraOptions() const { return false; }
  virtual bool HidesFocusMarker() const { return false; }
  // A desk with instruments across the bottom of the picture, where no gauge may be drawn over it.
  virtual bool ShowsCabDesk() const { return false; }
  virtual CompassPlace GetCompassPlace() const { return CompassPlace::Low; }
  // The pointer stays where it is, and only the mouse's movement is reported.
  virtual bool LocksPointer() const { return false; }

  // True when the widgets are on show and have taken the input, or a close box has ended the mode.
  bool ProcessWidgets();

  // For CBuildMode.
  virtual void Enter() { OnActivate(); }
  virtual void ProcessInput();  // While no box is open.
  virtual void DrawHints() {}
  // The mode bar, the shortcuts, the menus and the chat line. True when one has taken the input.
  bool ProcessShell();

 private:
  void Activate() final;
  void Frame() final;

  void DrawScene();
  void DrawStereoPair();
  void DrawEye(int left, float shift);
  void DrawOverlay();
  void DrawInterface();
};

// The current scene's camera; null when there is no scene.
CCamera* GetCamera();
void UpdateCameraView();

// White on a black shadow, fading with BlinkValue; `at` is the middle of the text's top edge.
void DrawBlinkingText(std::string_view text, Point at);

}  // namespace maravel
