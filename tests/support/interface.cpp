/*
 * Runs frames of widgets on an offscreen device. A frame draws first and takes input afterwards,
 * so input meets the controls as they were just drawn. Retired objects are destroyed late in the
 * frame, after the handlers that may still use them.
 */
#include "support/interface.h"

#include "foundation/data/data_reader.h"
#include "foundation/device/frame_timer.h"
#include "foundation/draw/text_cache.h"
#include "support/files.h"
#include "ui/drag_list.h"
#include "ui/modal_queue.h"
#include "ui/overlay_areas.h"
#include "ui/pointer.h"
#include "ui/popup_menu.h"
#include "ui/window.h"

namespace maravel {

void LoadStockStyle(SkinStyle& style) {
  const Path directory = DataDirectory() / "Skin/Basic_Azure";
  const std::string text = ReadFile(directory / "Skin2.txt").value();
  // The look is read from the first NormalCursor block on, and the sounds from the last Sound
  // block in the file.
  DataReader look(text.c_str() + text.find("NormalCursor{"));
  style.ReadLook(look);
  DataReader sounds(text.c_str() + text.rfind("Sound{"));
  style.ReadSounds(sounds);
  style.Load(directory);
}

InterfaceRig::InterfaceRig(Point screenSize) : device_(screenSize) {
  LoadStockStyle(style);
  style.Use();
  // These globals may hold what an earlier rig left, so they are reset before root is created.
  Pointer = {};
  Pointer.Init();
  TabRingHead = nullptr;
  root.Create(0, 0, 0, 0, "", nullptr);
}

InterfaceRig::~InterfaceRig() {
  // The destructor's body runs before the members go, so the device, the style and root still
  // exist during this cleanup.
  ClearModalQueue();
  DestroyRetiredObjects();
  FreeTextCache();
}

void InterfaceRig::RunFrame() {
  PumpMessages();
  Draw();
  CycleTabFocus();
  TakeInput();
  Invoke(afterInput);
  // Comes after the input, so the list is still there for the handlers in the frame where the
  // button goes up.
  if (!IsButtonDown(MouseButton::Left)) FreeDragList();
  DestroyRetiredObjects();
  WaitFrame();
}

void InterfaceRig::Draw() {
  ForgetOverlayAreas();  // As the program's frame does: what is drawn beside the widgets keeps clear of them.
  BeginFrame(kBackdrop);
  Device->Change({.lighting = false, .depthTest = false, .filter = Filter::Point});
  root.Draw();
  DrawModalBox();
  DrawDragList();
  DrawPopupMenus();
  Invoke(drawOverlays);
  Pointer.Update(false);
  if (cursorShown_) Pointer.Draw();
  EndFrame();
}

void InterfaceRig::TakeInput() {
  // Stops at the first taker: a modal box, a popup menu, the screen's own takeInput if it is set,
  // and root last.
  if (!ProcessModalInput() && !UpdatePopupMenus() && (!takeInput || !takeInput())) root.ProcessInput();
}

Image InterfaceRig::Picture() {
  const ScopedValue hidden(cursorShown_, false);
  Frame();
  return ReadFrame();
}

}  // namespace maravel
