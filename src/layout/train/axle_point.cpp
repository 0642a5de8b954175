/*
 * Keeps an axle's pose on the track and turns distance travelled into wheel turn and joint sounds.
 * Set stores the pose, and Apply hands it to the plugin's axle together with the phase from
 * Advance.
 */
#include "layout/train/axle_point.h"

#include <utility>

#include "layout/track/rail_way.h"
#include "layout/train/train.h"
#include "plugin/world.h"
#include "plugintypes/track/rail_plugin.h"
#include "plugintypes/train/axle.h"

namespace maravel {

float CAxlePoint::GetOffset() const { return axle_->Coord().z; }

CScene* CAxlePoint::GetScene() const { return railWay_ ? railWay_->GetScene() : nullptr; }

void CAxlePoint::Set(Vector3 position, Vector3 direction, Vector3 up, CRailWay& railWay) {
  position_ = position;
  direction_ = Normalize(direction);
  // The double cross product keeps only the part of `up` that is square to the direction.
  up_ = Normalize(Cross(direction_, Cross(up, direction_)));
  railWay_ = &railWay;
  // Flipped by each end axle: once both are set, the flag is back as it was.
  if (endAxle_) car_->pendingWarp_ = !car_->pendingWarp_;
}

void CAxlePoint::Apply() const { axle_->PlaceOnTrack(position_, direction_, up_, phase_); }

void CAxlePoint::Advance(float distance, bool reversed) {
  phase_ += axle_->WheelTurn(reversed ? -distance : distance);
  // Floor also wraps backward turns: -0.25 becomes 0.75.
  phase_ -= std::floor(phase_);

  const double before = std::exchange(odometer_, odometer_ + distance);
  if (!axle_->WheelSound() || !railWay_ || GetScene() != CurrentScene) return;
  if (CRailPlugin* const rail = railWay_->Plugins().rail) rail->PlayJointSound(before, odometer_, position_);
}

}  // namespace maravel
