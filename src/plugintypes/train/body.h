// A part that rests on two points: a bogie on its axles, or a car's body on its bogies. It may lean in
// curves.
#pragma once

#include "plugintypes/train/train_part.h"

namespace maravel {

// The smoothed acceleration of the car at hand, in the world, in metres a frame squared. The car sets it
// when it places its axles.
inline Vector3 CarTiltAcceleration;

class CTrainBody final : public CTrainPart {
 public:
  using CTrainPart::CTrainPart;

  // Null when no Body block stands at the cursor.
  static std::unique_ptr<CTrainBody> Parse(ModelReader& in);

  void RestOn(const CJointZY& first, const CJointZY& second) { joints_ = {first, second}; }

  // Takes a record.
  void SolvePose();

 private:
  void Tilt(PartPose& pose, Vector3 side) const;

  std::array<CJointZY, 2> joints_;
  float tiltRatio_ = 0;
  float maxAngle_ = 0;  // Radians; 0 for a body that does not lean.
  float baseAlt_ = 0;   // The height of the axis that it leans about.
};

}  // namespace maravel
