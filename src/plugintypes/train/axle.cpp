/*
 * Reads an axle from a model and sets it on the track or in a preview, both by way of
 * PlaceOnTrack.
 */
#include "plugintypes/train/axle.h"

#include <algorithm>

#include "plugin/model_reader.h"

namespace maravel {
namespace {

// Of the angle between two spokes. From one half on, the eye takes a step forwards for one backwards.
constexpr float kLargestVisibleTurn = 0.45f;

}  // namespace

std::unique_ptr<CTrainAxle> CTrainAxle::Parse(ModelReader& in) {
  std::optional<std::string> name = in.TryBeginObject("Axle");
  if (!name) return nullptr;
  auto axle = std::make_unique<CTrainAxle>(std::move(*name));
  axle->CModelObject::Parse(in);
  in.Read("Diameter", axle->diameter_);
  // A Symmetric of 5 allows 0.45 / 5 = 0.09 revolutions a frame. The lower bound of 1 prevents
  // division by zero.
  axle->turnLimit_ = kLargestVisibleTurn / static_cast<float>(std::max(1, in.Require<int>("Symmetric")));
  axle->coord_ = VectorZY::Read(in, "Coord");
  axle->wheelSound_ = in.Optional("WheelSound", true);
  in.End();
  return axle;
}

float CTrainAxle::WheelTurn(float distance) const {
  return diameter_ != 0 ? Saturate(distance / (kPi * diameter_), turnLimit_) : 0;
}

void CTrainAxle::PlaceOnTrack(Vector3 point, Vector3 direction, Vector3 up, float revolutions) {
  // The part of up that is square to the direction, flipped for a turned axle. The height below
  // still follows the unflipped up.
  const Vector3 square = Cross(direction, Cross(turn ? -up : up, direction));
  const std::optional<PartPose> pose = PartPose::Facing(direction, square, point + coord_.y * up);
  CFrame& frame = Place(pose);
  if (pose && diameter_ != 0) frame.RotateX(revolutions * kTwoPi);
}

void CTrainAxle::Pose(float offset, bool reversed) {
  const Vector3 direction = reversed ? -kAxisZ : kAxisZ;
  // Reversed, an axle with z 3 at offset 10 stands at 7.
  PlaceOnTrack(kAxisZ * offset + direction * coord_.z, direction, kAxisY, 0);
}

}  // namespace maravel
