/*
 * Poses one car from its axle points, and draws it, picks it and looks out of its cab through a
 * plugin that other cars may share. The train group gets the axles from LayOutBogies, lays them on
 * the track and then calls SettleOnTrack; after that, Update takes a new pose from them. Update
 * and Pick bind the car before they apply its pose, as the plugin may last have served another
 * car. Drawing and picking apply the pose without advancing the position history, from which the
 * tilt is computed.
 */
#include "layout/train/train.h"

#include <utility>

#include "foundation/data/data_reader.h"
#include "foundation/data/language.h"
#include "foundation/draw/view.h"
#include "layout/scene/scene.h"
#include "layout/train/train_group.h"
#include "plugin/objects/pick_query.h"
#include "plugin/world.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/train/train_plugin.h"
#include "ui/list_view_item.h"
#include "ui/map_overlay.h"
#include "ui/modal_boxes.h"

namespace maravel {

CTrain::CTrain(CTrainPlugin& trainPlugin, CTrainGroup& group, bool reversed)
    : group_(&group), reverse_(reversed) {
  // The plugin comes first, as MakeAxlePoints does nothing without one.
  SetPlugin(&trainPlugin);
  MakeAxlePoints();
}

CTrain::~CTrain() {
  if (CabCar == this) CabCar = nullptr;
}

CTrainPlugin* CTrain::TrainPlugin() const { return static_cast<CTrainPlugin*>(plugin); }

const TrainInfo& CTrain::Info() const {
  // Static, because a reference to it is returned.
  static constexpr TrainInfo kInert;
  return plugin ? TrainPlugin()->Info() : kInert;
}

float CTrain::GetLength() const { return Info().EntireLength(); }

void CTrain::ToggleReverse() {
  if (group_->IsEnabled()) {
    ShowError(LanguageTexts.CannotChangeWhileTrainSet);
  } else {
    reverse_ = !reverse_;
  }
}

void CTrain::UpdateRow(CListViewItem& row) const {
  row.columns[0] = plugin ? std::string_view(plugin->PluginName()) : std::string_view();
  row.columns[1] = reverse_ ? LanguageTexts.Yes : LanguageTexts.No;
}

// Half a length from `pos`, against `dir` for a reversed car: at a length of 20 that is pos - dir
// * 10.
Vector3 CTrain::FrontCoupling() const { return pos + dir * ((reverse_ ? -0.5f : 0.5f) * GetLength()); }

CScene* CTrain::GetScene() const {
  return warping_ || axlePoints_.empty() ? nullptr : axlePoints_.front().GetScene();
}

bool CTrain::IsInCurrentScene() const {
  const CScene* const scene = GetScene();
  if (!scene) return true;
  // Called only for its effect on _SEASON; the result is not used.
  scene->GetSeason();
  return scene == CurrentScene;
}

void CTrain::MakeAxlePoints() {
  if (!plugin) return;
  const auto& axles = TrainPlugin()->Axles();
  for (std::size_t i = 0; i < axles.size(); ++i) {
    axlePoints_.emplace_back(*axles[i], *this, TrainPlugin()->IsEndAxle(i));
  }
}

void CTrain::LayOutBogies(float front, std::vector<CTrackPointEntry>& axles) {
  for (CAxlePoint& point : axlePoints_) {
    // With limits of 10 and -10, an axle at offset 7 lies 3 behind the car's leading edge, or 7 +
    // 10 = 17 behind it when the car is reversed.
    const float behind =
        reverse_ ? point.GetOffset() - Info().tailLimit : Info().frontLimit - point.GetOffset();
    // The entry keeps the point's address, so axlePoints_ must not grow while the group's list is
    // in use.
    axles.push_back({front + behind, reverse_, &point});
  }
}

void CTrain::SettleOnTrack() {
  wasWarping_ = false;
  if (!plugin) return;
  ResetSwitches();
  // The history is reset to `pos`, so the axles must have set that first. Otherwise the tilt would
  // start from a jump.
  FollowAxles();
  ResetPoseHistory();
  plugin->Bind(*this);
  UpdatePose(false);
  SetWorldMatrix();
  TrainPlugin()->SolveBodies();
}

void CTrain::LeaveTrack() {
  ResetAnimations();
  for (CAxlePoint& point : axlePoints_) point.LeaveTrack();
}

void CTrain::Update() {
  if (!plugin) return;
  if (warping_) ResetAnimations();
  plugin->Bind(*this);
  UpdatePose(true);
  TrainPlugin()->AnimateInstance(*this);
}

// The car is bound.
void CTrain::UpdatePose(bool advance) {
  // Shifts the history by one step: oldPos_ gets the former previousPos_, which gets `pos`. This
  // must precede FollowAxles, which overwrites `pos`.
  if (advance) oldPos_ = std::exchange(previousPos_, pos);
  FollowAxles();
  if (advance) {
    // Tests the flag of the step before while storing the present one, so the history is also
    // reset on the first step after a warp.
    if (std::exchange(wasWarping_, warping_)) {
      ResetPoseHistory();  // The jump between scenes is no acceleration.
    } else {
      // Not the second difference that it resembles, but plugins' tilt ratios are tuned to it.
      tiltDir_ = Lerp(tiltDir_, previousPos_ - 2 * oldPos_ + pos, Info().tiltSpeed);
    }
  }
  CarTiltAcceleration = tiltDir_;
  for (const CAxlePoint& point : axlePoints_) point.Apply();
}

void CTrain::FollowAxles() {
  if (axlePoints_.empty()) return;
  const CAxlePoint &first = axlePoints_.front(), &last = axlePoints_.back();
  // The middle between the end axles. The summed directions are not of unit length, and with a
  // single axle they are just doubled.
  SetPose((first.Position() + last.Position()) / 2, first.Direction() + last.Direction(),
          first.Up() + last.Up());
}

void CTrain::ResetPoseHistory() {
  previousPos_ = oldPos_ = pos;
  tiltDir_ = {};
}

void CTrain::Draw() {
  constexpr Color kMapColor = 0xFFFF0000;
  if (!plugin || warping_ || !IsInCurrentScene()) return;
  TrainPlugin()->RenderInstance(*this, [this] { UpdatePose(false); });
  AddMapLine(pos + dir * Info().frontLimit, kMapColor, pos + dir * Info().tailLimit, kMapColor);
}

bool CTrain::Pick() {
  if (!plugin || warping_ || !IsInCurrentScene()) return false;
  PickQuery.currentInstance = this;
  // Cleared here so that the result tells of this car alone and not of one tested before.
  PickQuery.hit = false;
  plugin->Bind(*this);
  UpdatePose(false);
  TrainPlugin()->TestPickInstance(*this);
  return PickQuery.hit;
}

CabinView CTrain::GetCabinView(bool front) {
  if (const auto cabin = TrainPlugin()->GetCabinView(*this, front ? Cabin::Front : Cabin::Tail))
    return *cabin;
  const Vector3 forward = front ? dir : -dir;
  return {pos + forward * (GetLength() / 2), forward, up};
}

bool CTrain::PlaceCabCamera(bool rear, Vector3 eyeOffset, Vector3 view) {
  CScene* const scene = GetScene();
  // A scene implies axle points, which are made only with a plugin, so GetCabinView can use the
  // plugin unchecked.
  if (!scene) return false;
  if (scene != CurrentScene) CarryCameraInto(*scene);

  // Turns an end of the train into an end of the car: the train's front is the car's own front
  // unless the car is reversed, and the other way round for the rear.
  const CabinView cabin = GetCabinView(rear == reverse_);
  const CSplitter axes = CSplitter::FromAxes(cabin.eye, cabin.forward, cabin.up);
  const Vector3 eye = axes.pos + TransformByAxes(eyeOffset, axes.right, axes.up, axes.dir);
  LookAt(eye, eye + TransformByAxes(view, axes.right, axes.up, axes.dir), axes.up);
  return true;
}

void CTrain::DrawInfo() { group_->DrawStatus(); }

void CTrain::OnDeleteKey() { group_->HandleInput(); }

void CTrain::ShareSwitchWithGroup(const CSwitchDef& definition, int value) {
  group_->ApplySwitchToCars(definition, value);
}

void CTrain::Read(DataReader& in) {
  ReadPlugin(in, "TrainPlugin", PluginsOf<CTrainPlugin>());
  // Needs the plugin just read. The reader's constructor makes no points, so none are doubled.
  MakeAxlePoints();
  ReadCommon(in, WithPose::Yes);
  in.Read("Reverse", reverse_);
  in.Read("Warping", warping_, wasWarping_);
  in.Read("OldPos", previousPos_, oldPos_);
  in.Read("TiltDir", tiltDir_);
}

void CTrain::Write(DataWriter& out) const {
  out.Write("TrainPlugin", SavedPluginName());
  WriteCommon(out, WithPose::Yes);
  out.Write("Reverse", reverse_);
  out.Write("Warping", warping_, wasWarping_);
  out.Write("OldPos", previousPos_, oldPos_);
  out.Write("TiltDir", tiltDir_);
}

}  // namespace maravel
