#include "support/interface.h"

#include "foundation/data/data_reader.h"
#include "foundation/device/frame_timer.h"
#include "foundation/draw/text_cache.h"
#include "support/files.h"
#include "ui/drag_list.h"
#include "ui/modal_queue.h"
#include "ui/pointer.h"
#include "ui/popup_menu.h"
#include "ui/window.h"

namespace maravel {

void LoadStockStyle(SkinStyle& style) {
  const Path directory = DataDirectory() / "Skin/Basic_Azure";
  const std::string text = ReadFile(directory / "Skin2.txt").value();
  DataReader look(text.c_str() + text.find("NormalCursor{"));
  style.ReadLook(look);
  DataReader sounds(text.c_str() + text.rfind("Sound{"));
  style.ReadSounds(sounds);
  style.Load(directory);
}

InterfaceRig::InterfaceRig(Point screenSize) : device_(screenSize) {
  LoadStockStyle(style);
  style.Use();
  Pointer = {};
  Pointer.Init();
  TabRingHead = nullptr;
  root.Create(0, 0, 0, 0, "", nullptr);
}

InterfaceRig::~InterfaceRig() {
  ClearModalQueue();
  DestroyRetiredObjects();
  FreeTextCache();
}

void InterfaceRig::Frame(int count) {
  for (int i = 0; i < count; ++i) {
    PumpMessages();
    Draw();
    CycleTabFocus();
    TakeInput();
    Invoke(afterInput);
    if (!IsButtonDown(MouseButton::Left)) FreeDragList();
    DestroyRetiredObjects();
    WaitFrame();
  }
}

void InterfaceRig::Draw() {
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
  if (CWindow* const box = CurrentModalBox()) {
    box->ProcessInput();
    UpdateModalQueue();
  } else if (!UpdatePopupMenus() && (!takeInput || !takeInput())) {
    root.ProcessInput();
  }
}

Image InterfaceRig::Picture() {
  const ScopedValue hidden(cursorShown_, false);
  Frame();
  return ReadFrame();
}

void InterfaceRig::MoveTo(Point position) {
  script::MoveMouse(position - Pointer.position);
  Frame();
}

void InterfaceRig::PressAt(Point position, MouseButton button) {
  script::MoveMouse(position - Pointer.position);
  script::ButtonDown(button);
  Frame();
}

void InterfaceRig::ReleaseAt(Point position, MouseButton button) {
  script::ButtonUp(button);
  MoveTo(position);
}

void InterfaceRig::ClickAt(Point position, MouseButton button) {
  PressAt(position, button);
  ReleaseAt(position, button);
}

void InterfaceRig::Drag(Point from, Point to) {
  PressAt(from);
  MoveTo(to);
  Frame();
  ReleaseAt(to);
}

void InterfaceRig::Tap(Key key) { Hold(key, 1); }

void InterfaceRig::Tap(Key modifier, Key key) {
  script::KeyDown(modifier);
  Tap(key);
  script::KeyUp(modifier);
}

void InterfaceRig::Hold(Key key, int frames) {
  script::KeyDown(key);
  Frame(frames);
  script::KeyUp(key);
  Frame();
}

void InterfaceRig::Type(std::string_view ascii) {
  script::Type(ascii);
  Frame(2);
}

Point InterfaceRig::CenterOf(const CControl& control) {
  return control.GetScreenPos() + Point{control.w / 2, control.h / 2};
}

}  // namespace maravel
