/*
 * Stands an upright model at a point beside the track, works out where its arms are, and answers
 * pick queries with the pole itself or one of its arms.
 */
#include "layout/track/pole.h"

#include "layout/track/picking.h"
#include "plugintypes/track/pole_plugin.h"

namespace maravel {

CPole::CPole(Vector3 pos, Vector3 dir, CPolePlugin* plugin) : plugin_(plugin), pos_(pos), origDir_(dir) {
  Stand();
}

CPole::~CPole() {
  if (PoleArmPick.found.pole == this) PoleArmPick.Clear();
}

void CPole::Stand() {
  // Dropping the slope keeps the pole upright on a gradient; `origDir_` still holds the direction
  // as given.
  dir_ = MakeTrackFrame(pos_, {origDir_.x, 0, origDir_.z}).dir;
  model_ = plugin_ ? plugin_->Model().Stand(pos_, dir_) : PartModel{}.Stand(pos_, dir_);
}

int CPole::ArmCount() const { return plugin_ ? plugin_->Tracks().trackNum : 1; }

Vector3 CPole::GetArmPos(int arm) const {
  return plugin_ ? pos_ + plugin_->Tracks().OffsetOf(arm) * Right() : pos_;
}

void CPole::TestPick(const TrackQuery& query) {
  // A spot query is answered by the arms alone and leaves the flags untouched; a point query
  // offers the whole model as arm 0.
  if (query.kind == PickKind::Spot) {
    for (int arm = 0; arm < ArmCount(); ++arm)
      PoleArmPick.Offer(query.DistanceTo(GetArmPos(arm)), kPickReach, {false, arm, this});
    return;
  }
  const Vector3 center = model_.GetWorldCenter();
  const std::optional<float> distance = query.DistanceTo(center);
  if (!distance) return;
  query.UpdateFlags(flags, center);
  if (query.kind == PickKind::Point)
    PoleArmPick.Offer(distance, PickRadius(center, model_.GetWorldRadius()), {false, 0, this});
}

void CPole::Draw() const { DrawPartModel(model_, HighlightOfFlags(EditRailFlags.poles, flags)); }

}  // namespace maravel
