// A wheelset: the only part of a car that the layout places. Everything else follows from the axles.
#pragma once

#include "plugintypes/train/train_part.h"

namespace maravel {

class CTrainAxle final : public CTrainPart {
 public:
  // As made, it is a first-edition axle: unseen and silent.
  explicit CTrainAxle(std::string name, float z = 0) : CTrainPart(std::move(name)), coord_{z, 0} {}

  // Null when no Axle block stands at the cursor.
  static std::unique_ptr<CTrainAxle> Parse(ModelReader& in);

  ObjectKind GetKind() const override { return ObjectKind::Axle; }

  // Its centre: along the car, and above the top of the rails.
  VectorZY Coord() const { return coord_; }
  bool WheelSound() const { return wheelSound_; }

  // The revolutions to show for a distance run in one frame. They level off at speed, where the true
  // number would make the spokes seem to turn backwards.
  float WheelTurn(float distance) const;

  // Takes the bound car's next record. `point` is on the top of the rails.
  void PlaceOnTrack(Vector3 point, Vector3 direction, Vector3 up, float revolutions);

  // For a preview of a car that stands at `offset` on the z axis.
  void Pose(float offset, bool reversed);

 private:
  VectorZY coord_;
  float diameter_ = 1;
  float turnLimit_ = 1;  // Revolutions a frame.
  bool wheelSound_ = false;
};

}  // namespace maravel
