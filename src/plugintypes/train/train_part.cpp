/*
 * Turns side-view coordinates into world poses. A joint gives a point and a sideways axis, Aim
 * combines them with the part's own line through PartPose::Facing, and Place writes the result to
 * the part's frame. Lengths stay in metres throughout; the frame's scale enters only in Place.
 */
#include "plugintypes/train/train_part.h"

#include "plugin/model_reader.h"

namespace maravel {
namespace {

CJointZY ReadJoint(ModelReader& in, std::string_view block, bool hasAttachX) {
  CJointZY joint{in.TryBeginJoint(block)};
  if (!joint.parent) in.Fail();
  if (hasAttachX) in.TryRead("AttachX", joint.attachX);
  joint.attachCoord = VectorZY::Read(in, "AttachCoord");
  joint.localCoord = VectorZY::Read(in, "LocalCoord");
  in.End();
  return joint;
}

}  // namespace

VectorZY VectorZY::Read(ModelReader& in, std::string_view key) {
  // The first number is z: "7, 0.5" lies 7 along and 0.5 up.
  const auto [z, y] = in.RequireNumbers<Vector2>(key);
  return {z, y};
}

CJointZY CJointZY::ReadZY(ModelReader& in) { return ReadJoint(in, "JointZY", false); }
CJointZY CJointZY::ReadZYX(ModelReader& in) { return ReadJoint(in, "JointZYX", true); }

std::optional<PartPose> PartPose::Facing(Vector3 forward, Vector3 up, Vector3 origin) {
  forward = Normalize(forward);
  up = Normalize(up);
  if (forward == Vector3{} || up == Vector3{}) return std::nullopt;
  return PartPose{Cross(up, forward), up, forward, origin};
}

std::optional<PartPose> CTrainPart::Aim(VectorZY line, Vector3 toward, Vector3 side, VectorZY local,
                                        Vector3 point) const {
  const float upright = turn ? -1 : 1;
  const Vector3 across = Normalize(Cross(toward, side));
  // For a line of z 3 and y 4, no turn, toward +z and side +x, forward is (z 3, y -4) / 5 and up
  // is (z 4, y 3) / 5. Then 3 forward + 4 up is 5 along +z, as wanted. A zero toward, or one
  // parallel to side, leaves up at zero and gives no pose.
  const Vector3 forward = line.z * toward - upright * line.y * across;
  std::optional<PartPose> pose = PartPose::Facing(forward, upright * Cross(forward, side));
  if (pose) pose->origin = point - local.z * pose->forward - local.y * pose->up;
  return pose;
}

CFrame& CTrainPart::Place(const std::optional<PartPose>& pose) {
  CFrame& frame = AcquireTransform();
  const auto lastPose = [&frame] {
    const float scale = frame.GetScale();
    return PartPose{frame.GetAxisX() / scale, frame.GetAxisY() / scale, frame.GetAxisZ() / scale,
                    frame.GetTranslation()};
  };
  // An origin that is not finite counts as no pose. The old pose is read before SetFrameMesh with
  // its scale divided out, and the scale read afterwards is multiplied back in.
  const auto [right, up, forward, origin] = pose && IsFinite(pose->origin) ? *pose : lastPose();
  SetFrameMesh(frame);
  const float scale = frame.GetScale();
  frame.SetMatrix(Matrix4::FromAxes(right * scale, up * scale, forward * scale, origin));
  return frame;
}

}  // namespace maravel
