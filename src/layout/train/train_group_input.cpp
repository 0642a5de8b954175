// The keys and the mouse of a train's driver.
#include <algorithm>

#include "foundation/device/input.h"
#include "foundation/draw/view.h"
#include "layout/editing.h"
#include "layout/frame_state.h"
#include "layout/lockstep.h"
#include "layout/train/train_group.h"
#include "ui/pointer.h"
#include "ui/text_edit.h"

namespace maravel {
namespace {

// The repeat counter counts frames from one of two starts, and so also remembers where the lever set out.
constexpr int kRepeatTowardZero = 20, kRepeatAwayFromZero = 40;
// Must stay below 20, the gap between the two starts. Counting ends at 39 or 59, so a count below
// 40 goes on meaning that the lever set out toward zero, however long the key is held.
constexpr int kSlowFrames = 19;

constexpr float kFineStep = 1, kCoarseStep = 50;  // km/h
constexpr float kSplitReach = 200;                // Pixels from the pointer.

constexpr float kCabDragRate = 0.005f;  // A pixel.
constexpr float kCabEyeRange = 10, kCabViewRange = 2;

void DragCabView(Vector3& view, Vector2 drag) {
  // Only x and y are moved. The z part stays, so the view does not keep a fixed length and has to
  // be normalized before it serves as a direction.
  view.x = std::clamp(view.x + drag.x, -kCabViewRange, kCabViewRange);
  view.y = std::clamp(view.y - drag.y, -kCabViewRange, kCabViewRange);
}

// Sideways and along the view, or with Shift up and down.
void DragCabEye(Vector3& eye, Vector3 view, Vector2 drag) {
  if (IsShiftDown()) {
    eye.y = std::clamp(eye.y - drag.y, -kCabEyeRange, kCabEyeRange);
    return;
  }
  const Vector3 forward = Normalize(view);
  // The first vector is level and at right angles to the view: for a view along +Z it is +X.
  eye += Vector3{forward.z, 0, -forward.x} * drag.x - forward * drag.y;
  ClampFloat(eye.x, -kCabEyeRange, kCabEyeRange);
  ClampFloat(eye.z, -kCabEyeRange, kCabEyeRange);
}

}  // namespace

StartDirection StartDirectionFromKeys() {
  // Shift counts only together with Ctrl. Without Ctrl the train is left standing.
  if (!IsCtrlDown()) return StartDirection::Stand;
  return IsShiftDown() ? StartDirection::Backward : StartDirection::Forward;
}

// One key is served a step, in this order: Delete, Backspace, then the lever keys and the split
// gesture.
void CTrainGroup::HandleInput() {
  if (!enabled_ || TextEditingFlag) return;
  if (IsKeyPressed(Key::Delete)) {
    // In a session the stop is queued and not carried out here, and no undo is recorded for it.
    if (ActiveSession) return ActiveSession->QueueTrainControl(Id(), ObjectId::None, 0, 0, 0);
    RecordUndo();
    Stop();
  } else if (IsKeyPressed(Key::Backspace)) {
    // Subtracting from 0 keeps a lever at rest at 0, where a plain minus would make it -0.
    targetSpeed = 0 - targetSpeed;
  } else {
    HandleLeverKey(Key::Left, -1);
    HandleLeverKey(Key::Right, 1);
    HandleSplitGesture();
  }
}

// Slowly at first. A lever that is drawn back stays at 0 until the key is pressed anew.
void CTrainGroup::HandleLeverKey(Key key, int sign) {
  // keyRepeat_ carries the sign of the key that owns it, and 0 means neither. With -25 stored,
  // Left sees 25 and goes on, while Right sees -25 and leaves it alone.
  int count = sign * keyRepeat_;
  if (count < 0) return;  // The other key has it.
  if (!IsKeyDown(key)) {
    keyRepeat_ = 0;
    return;
  }

  const auto side = static_cast<float>(sign);
  // Mirrored for Left, so that pressing the key raises the lever in either case. At a target of
  // -30, Right sees -30 and starts at 20, while Left sees 30 and starts at 40.
  float lever = side * targetSpeed;
  if (count == 0) count = lever < 0 ? kRepeatTowardZero : kRepeatAwayFromZero;
  const bool towardZero = count < kRepeatAwayFromZero;
  const float step = IsCtrlDown() ? kCoarseStep : kFineStep;
  // From 20, the even counts up to 38 add one step each, ten in 19 frames. At 39 the counter
  // stands still and each further frame adds two steps.
  if (count - (towardZero ? kRepeatTowardZero : kRepeatAwayFromZero) >= kSlowFrames) {
    lever += 2 * step;
  } else if (count++ % 2 == 0) {
    lever += step;
  }
  lever = std::min(lever, towardZero ? 0 : performance_.maxVelocity);

  targetSpeed = sign < 0 ? 0 - lever : lever;
  keyRepeat_ = sign * count;
}

// The coupling is marked as soon as both keys are held, and DrawCars shows it. Only a click splits
// the train.
void CTrainGroup::HandleSplitGesture() {
  if (!IsCtrlDown() || !IsShiftDown()) return;
  const int index = NearestCouplingToPointer();
  if (index < 0) return;
  splitCandidate_ = index;
  if (!IsButtonPressed(MouseButton::Left)) return;
  if (ActiveSession) {
    ActiveSession->QueueTrainCouple(Id(), ObjectId::None, index, 0);
  } else if (ManualControlActive) {
    Split(index);
  }
}

// The index of the car behind it, or -1.
int CTrainGroup::NearestCouplingToPointer() const {
  const Vector2 pointer = PointerPosition();
  int nearest = -1;
  float reach = kSplitReach;
  // Starts at 1, because the first car has no coupling to a car before it.
  for (int i = 1; i < CarCount(); ++i) {
    if (!cars_[i]->IsInCurrentScene()) continue;
    const ScreenPosition coupling = WorldToScreen(cars_[i]->FrontCoupling());
    const float distance = Length(Vector2{coupling.x, coupling.y} - pointer);
    // Written as a negation so that a distance that is not a number is refused as well. Of two
    // equally near couplings the first stays.
    if (coupling.behind || !(distance < reach)) continue;
    nearest = i;
    reach = distance;
  }
  return nearest;
}

bool CTrainGroup::HandleCabCamera() {
  Cab& cab = cabs_[reverse_];
  const Vector2 drag =
      Vector2{static_cast<float>(Pointer.movement.x), static_cast<float>(Pointer.movement.y)} * kCabDragRate;
  if (IsKeyPressed(Key::Home)) {
    cab.eye = Cab{}.eye;
  } else if (IsKeyPressed(Key::End)) {
    cab.view = Cab{}.view;
  } else if (IsButtonDown(MouseButton::Left) || IsButtonDown(MouseButton::Middle)) {
    DragCabEye(cab.eye, cab.view, drag);
  } else if (IsButtonDown(MouseButton::Right)) {
    DragCabView(cab.view, drag);
  }

  if (cars_.empty()) return false;
  // Run backward, the last car leads and has the driver's cab. PublishCarSwitches compares each
  // car with this pointer to set the cabin view switch.
  CabCar = (reverse_ ? cars_.back() : cars_.front()).get();
  return CabCar->PlaceCabCamera(reverse_, cab.eye, cab.view);
}

}  // namespace maravel
