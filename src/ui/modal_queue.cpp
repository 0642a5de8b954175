#include "ui/modal_queue.h"

#include "foundation/device/main_window.h"
#include "ui/popup_menu.h"
#include "ui/window.h"

namespace maravel {
namespace {

constexpr Color kVeilColor = 0x80808080;

std::vector<std::unique_ptr<CWindow>> boxes;

auto Find(const CWindow* box) {
  return std::find_if(boxes.begin(), boxes.end(), [box](const auto& open) { return open.get() == box; });
}

// A menu left open would be drawn over the box and its veil, and wait there for input that only the box gets.
void BecomeCurrent(CWindow& box) {
  OpenPopupMenu = nullptr;
  box.OnBecomeCurrent();
}

// The box had the focus when it became current, but a screen may have taken it since: one that became
// current under it, as the first does at start-up, or one that set up its own controls. Without it Return
// would press nothing.
CWindow& WithFocus(CWindow& box) {
  const CControl* focus = KeyboardFocus;
  while (focus && focus != &box) focus = focus->Parent();
  if (!focus) box.OnBecomeCurrent();
  return box;
}

}  // namespace

CWindow* CurrentModalBox() { return boxes.empty() ? nullptr : boxes.front().get(); }

void AddModalWindow(std::unique_ptr<CWindow> box, ModalPlace place) {
  CWindow& added = **boxes.insert(place == ModalPlace::Front ? boxes.begin() : boxes.end(), std::move(box));
  if (&added == CurrentModalBox()) BecomeCurrent(added);
}

bool DrawModalBox() {
  if (boxes.empty()) return false;
  PaintFill({0, 0, ScreenWidth, ScreenHeight}, kVeilColor);
  WithFocus(*boxes.front()).Draw();
  return true;
}

bool ProcessModalInput() {
  if (boxes.empty()) return false;
  WithFocus(*boxes.front()).ProcessInput();
  UpdateModalQueue();
  return true;
}

void UpdateModalQueue() {
  // Not always the front: one of its buttons may have installed another box.
  const auto finished =
      std::find_if(boxes.begin(), boxes.end(), [](const auto& box) { return box->IsFinished(); });
  if (finished == boxes.end()) return;
  CWindow& box = **finished;
  CloseModalWindow(&box);
  box.OnFinished();
}

bool IsModalWindowOpen(const CWindow* box) { return Find(box) != boxes.end(); }

void CloseModalWindow(const CWindow* box) {
  const auto place = Find(box);
  if (place == boxes.end()) return;
  const bool wasCurrent = place == boxes.begin();
  DestroyAtFrameEnd(std::move(*place));
  boxes.erase(place);
  if (wasCurrent && !boxes.empty()) BecomeCurrent(*boxes.front());
}

void ClearModalQueue() {
  while (!boxes.empty()) CloseModalWindow(boxes.back().get());
}

}  // namespace maravel
