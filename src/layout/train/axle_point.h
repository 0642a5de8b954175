// Where one axle of one car stands on the track. Axle points are all that the track knows of a car: its pose
// and all its parts follow from them.
#pragma once

#include "platform/math/vector.h"

namespace maravel {

class CRailWay;
class CScene;
class CTrain;
class CTrainAxle;

class CAxlePoint {
 public:
  // An end axle is the first or the last of two or more.
  CAxlePoint(CTrainAxle& axle, CTrain& car, bool endAxle) : axle_(&axle), car_(&car), endAxle_(endAxle) {}

  // Along the car.
  float GetOffset() const;
  Vector3 Position() const { return position_; }
  Vector3 Direction() const { return direction_; }
  Vector3 Up() const { return up_; }
  CRailWay* RailWay() const { return railWay_; }
  // Null off the track and on a warp.
  CScene* GetScene() const;

  // `direction` points to the car's front.
  void Set(Vector3 position, Vector3 direction, Vector3 up, CRailWay& railWay);
  void LeaveTrack() { railWay_ = nullptr; }

  // Poses the plugin's axle for the car, which is bound.
  void Apply() const;

  // Turns the wheel and sounds the rail joints. The distance is positive toward the front of the train.
  void Advance(float distance, bool reversed);
  void SetOdometer(float metres) { odometer_ = metres; }

 private:
  CTrainAxle* axle_;
  CTrain* car_;
  bool endAxle_;

  float phase_ = 0;      // Revolutions, from 0 to 1.
  double odometer_ = 0;  // After some hours a float would be too coarse to count a step.
  Vector3 position_, direction_ = kAxisZ, up_ = kAxisY;
  CRailWay* railWay_ = nullptr;
};

// One of a train's axles, or without a point the marker at one of its two ends.
struct CTrackPointEntry {
  float distance = 0;     // From the front of the train.
  bool reversed = false;  // The car stands turned round.
  CAxlePoint* point = nullptr;
};

}  // namespace maravel
