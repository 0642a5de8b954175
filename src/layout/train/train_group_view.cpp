// How a train group is seen: in the scene, by the follow camera, and in the train editor.
#include <algorithm>

#include "foundation/core/format.h"
#include "foundation/core/scoped_value.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/device/main_window.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/train/train_group.h"
#include "layout/view/helpers_3d.h"
#include "plugin/world.h"
#include "plugintypes/train/train_plugin.h"
#include "ui/list_view.h"
#include "ui/map_overlay.h"
#include "ui/overlay_areas.h"
#include "ui/paint.h"
#include "ui/plugin_tree.h"

namespace maravel {
namespace {

constexpr Color kSplitMarkColor = 0xFF00FFFF, kMapLabelColor = 0xFFFF0000;
constexpr int kSplitMarkSize = 5;
constexpr float kPreviewGlide = 0.1f;

// From a car's origin to its end toward the front of the train, and to its other end.
float ReachAhead(const CTrain& car) {
  // Limits are measured along the car's own axis, so the tail lies at a negative value. With a
  // front limit of 12 and a tail limit of -8, a car reaches 12 ahead, or 8 when it is reversed.
  return car.IsReversed() ? -car.Info().tailLimit : car.Info().frontLimit;
}
float ReachBehind(const CTrain& car) { return car.GetLength() - ReachAhead(car); }

bool HasAxle(const CTrackPointEntry& entry) { return entry.point != nullptr; }

// The middle of the level box around the axles that lies along `forward`.
Vector3 MiddleOf(std::span<const CTrackPointEntry> axles, Vector3 origin, Vector3 forward) {
  // A forward that points straight up or down has no level right, so the X axis stands in for it.
  const Vector3 side = forward.x == 0 && forward.z == 0 ? kAxisX : LevelRight(forward);
  const Vector3 along = Cross(side, kAxisY);
  // Begins as the single point at the origin. The caller passes the front axle's position as
  // origin, so this adds nothing that the axles do not cover.
  Box box = Box::Around({});
  for (const CTrackPointEntry& entry : axles) {
    if (!entry.point) continue;
    const Vector3 offset = entry.point->Position() - origin;
    box.Include({Dot(offset, side), offset.y, Dot(offset, along)});
  }
  return origin + TransformByAxes(box.Center(), side, kAxisY, along);
}

}  // namespace

void CTrainGroup::DrawCars() {
  if (!enabled_) return;
  for (int i = 0; i < CarCount(); ++i) {
    // The system switches are shared by all cars, so they are set for each one just before it is
    // drawn.
    PublishCarSwitches(i);
    cars_[i]->Draw();
    if (i == splitCandidate_) {
      const ScopedState unlit(*Device, {.lighting = false});
      Device->SetTexture(nullptr);
      DrawScreenBox(cars_[i]->FrontCoupling(), kSplitMarkColor, kSplitMarkSize);
    }
  }
  // The mark lasts for one drawing. HandleSplitGesture has to name the coupling again for it to
  // show the next time.
  splitCandidate_ = -1;
  if (IsMapOverlayActive()) DrawMapLabel();
}

// At the foremost car that can be seen.
void CTrainGroup::DrawMapLabel() const {
  for (int i = 0; i < CarCount(); ++i) {
    // Counts from the leading end: with four cars running in reverse the order is 3, 2, 1, 0. The
    // first car that qualifies gets the only label.
    const CTrain& car = *cars_[reverse_ ? CarCount() - 1 - i : i];
    if (!car.IsWarping() && car.IsInCurrentScene()) return AddMapLabel(car.pos, name, kMapLabelColor);
  }
}

void CTrainGroup::DrawStatus() const {
  PaintOverlayText(
      Format("%s (%d/%d): %s", LanguageTexts.Consist, number + 1, CurrentLayout->TrainGroupCount(), name),
      {4, ScreenHeight - 29}, kWhite, {.shadow = kBlack});  // Clear of the outline of the line below.
  PaintOverlayText(enabled_
                       ? Format("%s: %.1f / %.1f [km/h]", LanguageTexts.Velocity, currentSpeed_, targetSpeed)
                       : LanguageTexts.NotSet,
                   {4, ScreenHeight - 16}, kWhite, {.shadow = kBlack});
}

bool CTrainGroup::Pick() {
  if (!enabled_) return false;
  bool hit = false;
  // The |= does not stop at the first hit, so Pick runs for every car.
  for (const auto& car : cars_) hit |= car->Pick();
  return hit;
}

bool CTrainGroup::GetFollowCameraFrame(Matrix4& frame) {
  // Off the track the list may name cars that are gone.
  if (!enabled_ || std::ranges::none_of(axles_, HasAxle)) return false;
  // The test above has made sure that both searches find an entry. With a single axle, front and
  // rear are the same one.
  const CAxlePoint& front = *std::find_if(axles_.begin(), axles_.end(), HasAxle)->point;
  const CAxlePoint& rear = *std::find_if(axles_.rbegin(), axles_.rend(), HasAxle)->point;
  const auto isHere = [](const CTrackPointEntry& entry) {
    return entry.point && entry.point->GetScene() == CurrentScene;
  };

  // The whole train is in other scenes, so the camera goes after the leading axle. This changes
  // the current scene, and isHere gives new answers from here on.
  if (std::ranges::none_of(axles_, isHere)) {
    const CAxlePoint& leading = reverse_ ? rear : front;
    if (!leading.GetScene()) return false;
    CarryCameraInto(*leading.GetScene());
    // Set even though the test below may still return false, so that the frame at least has its
    // position in the new scene.
    frame.SetRow(3, leading.Position());
  }
  // While the train is spread over two scenes, its middle and its span would mix positions of
  // both. With three of five axles here the frame is not updated.
  if (std::ranges::count_if(axles_, isHere) < std::ranges::count_if(axles_, HasAxle)) return false;

  const Vector3 span = front.Position() - rear.Position();
  // The span is zero for a single axle, and then the axle's own direction has to serve.
  const Vector3 forward = span == Vector3{} ? front.Direction() : span;
  const CSplitter axes = CSplitter::FromAxes(MiddleOf(axles_, front.Position(), forward), forward, kAxisY);
  frame = Matrix4::FromAxes(axes.right, axes.up, axes.dir, axes.pos);
  return true;
}

void CTrainGroup::UpdateRow(CListViewItem& row) const {
  row.columns[0] = name;
  row.columns[1] = Format("%d", CarCount());
  row.columns[2] = enabled_ ? LanguageTexts.Set : LanguageTexts.NotSet;
}

void CTrainGroup::FillCarListView(CListView& view) {
  view.Clear();
  for (const auto& car : cars_) car->UpdateRow(view.AddTextItem({}, car.get()));
  // The rows have been made anew, so no earlier choice stands. Each row holds a bare pointer to
  // its car, which SelectCar looks up among the cars before using it.
  selectedCar_ = nullptr;
}

CTrain* CTrainGroup::SelectCar(const CListView& view, CPluginTree& tree) {
  // The list may be older than a split, or than the removal of a car.
  const auto chosen = std::ranges::find(cars_, view.SelectedData<CTrain*>(), &std::unique_ptr<CTrain>::get);
  CTrain* const car = chosen != cars_.end() ? chosen->get() : nullptr;
  // Choosing the same car again changes nothing. Without its plugin a car can be selected, but
  // there is nothing to show in the tree or to bind.
  if (car && car != selectedCar_ && car->plugin) {
    tree.SelectPlugin(car->plugin);
    car->plugin->BindSwitches(*car);
  }
  return selectedCar_ = car;
}

void CTrainGroup::LayoutCars() {
  // PublishCarSwitches reads reverse_, so the preview shows the train as if it ran forward. The
  // old value comes back on return.
  const ScopedValue forward(reverse_, false);
  float offset = 0, selectedOffset = 0;
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    CTrain& car = *cars_[i];
    // The first car lies at 0 and the others at negative offsets. If the car before reaches 8
    // behind and this one 12 ahead, it moves on by -20. This comes before the plugin test, so a
    // car that cannot be drawn still keeps its gap.
    if (i > 0) offset -= ReachBehind(*cars_[i - 1]) + ReachAhead(car);
    if (&car == selectedCar_) selectedOffset = offset;
    if (!car.plugin) continue;
    PublishCarSwitches(i);
    car.plugin->BindSwitches(car);
    car.TrainPlugin()->PoseForPreview(offset - viewOffset_, car.IsReversed());
  }
  // Each call covers a tenth of the way left: a gap of 20 becomes 18, then 16.2. With no car
  // selected the view glides back to the first one.
  viewOffset_ = Lerp(viewOffset_, selectedOffset, kPreviewGlide);
  // The appearance panel shows the values that were bound last.
  if (selectedCar_ && selectedCar_->plugin) selectedCar_->plugin->BindSwitches(*selectedCar_);
}

}  // namespace maravel
