/*
 * Reads a body that rests on two joints, and poses it from them. SolvePose aims the body along the
 * line between the joints' world points, Tilt leans that pose, and Place writes it. The parents
 * must be posed first, because the joints read their current records.
 */
#include "plugintypes/train/body.h"

#include "plugin/model_reader.h"

namespace maravel {

std::unique_ptr<CTrainBody> CTrainBody::Parse(ModelReader& in) {
  std::optional<std::string> name = in.TryBeginObject("Body");
  if (!name) return nullptr;
  auto body = std::make_unique<CTrainBody>(std::move(*name));
  body->CModelObject::Parse(in);
  for (CJointZY& joint : body->joints_) joint = CJointZY::ReadZY(in);
  if (in.TryBegin("Tilt")) {
    in.Read("TiltRatio", body->tiltRatio_);
    body->maxAngle_ = Radians(in.Require<float>("MaxAngle"));
    in.Read("BaseAlt", body->baseAlt_);
    in.End();
  }
  in.End();
  return body;
}

void CTrainBody::SolvePose() {
  const auto& [first, second] = joints_;
  const Vector3 from = first.Point(), to = second.Point();
  const Vector3 side = first.Side() + second.Side();
  // Matching the midpoints shares out a misfit: joints 14 m apart on the body and 14.2 m apart in
  // the world miss by 0.1 m at each end.
  std::optional<PartPose> pose = Aim(second.localCoord - first.localCoord, Normalize(to - from), side,
                                     (first.localCoord + second.localCoord) * 0.5f, (from + to) * 0.5f);
  // Saturate divides by the limit, so a zero angle must not reach it.
  if (pose && maxAngle_ != 0) Tilt(*pose, side);
  Place(pose);
}

void CTrainBody::Tilt(PartPose& pose, Vector3 side) const {
  const float angle = Saturate(tiltRatio_ * Dot(CarTiltAcceleration, Normalize(side)), maxAngle_);
  const float cosine = std::cos(angle), sine = std::sin(angle);
  const Vector3 right = pose.right, up = pose.up;
  pose.right = right * cosine + up * sine;
  pose.up = up * cosine - right * sine;
  // Shifting the origin keeps the point baseAlt_ up the body's own axis where it was.
  pose.origin += baseAlt_ * (up - pose.up);
}

}  // namespace maravel
