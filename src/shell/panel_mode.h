// A screen of windows on the skin's background, with or without a 3-D preview behind them. Outside a
// network session the simulation stands still while one is current.
#pragma once

#include "shell/mode.h"

namespace maravel {

class CCamera;

class CPanelMode : public CMode {
 protected:
  // True when the mode has begun the frame with a background of its own.
  virtual bool HideBackground() { return false; }
  // After the background and before the widgets. Lighting and the depth test are off, and are turned off
  // again afterwards.
  virtual void DrawContent() {}
  // Every frame before anything is drawn, whatever box, menu or chat line then takes the input: for what
  // shows a state that changes outside the mode, as a session's does.
  virtual void Refresh() {}
  // The input that no box, Esc, mode button, menu or chat line has taken. It begins with
  // `root_.ProcessInput()`.
  virtual void OnFrame() = 0;

  CCamera* camera_ = nullptr;  // Of the preview, if there is one. The derived class owns it.

 private:
  void Activate() final;
  void Frame() final;

  void LightPreview();
  void Draw();
  void ProcessInput();
};

}  // namespace maravel
