/*
 * Reads Object3D blocks and poses their objects by their joints. A joint finds its parent and
 * links by name while it is parsed and keeps their addresses. On each update it reads their
 * current records, so those objects must have been posed earlier in the same pass.
 */
#include "plugin/objects/object_3d.h"

#include "foundation/data/language.h"
#include "plugin/model_reader.h"

namespace maravel {
namespace {

// A missing key gives the fallback, while a name that belongs to no object is an error, reported
// at the start of its statement.
const CModelObject* ReadLink(ModelReader& in, std::string_view key, const CModelObject* fallback) {
  const char* const statement = in.Cursor();
  const auto name = in.Try<std::string>(key);
  if (!name) return fallback;
  const CModelObject* const link = FindObject3D(in.plugin, *name);
  if (!link) FailOnName(statement, LanguageTexts.UndefinedObject, *name);
  return link;
}

}  // namespace

std::optional<CJoint3D> CJoint3D::Parse(ModelReader& in) {
  CJoint3D joint;
  joint.parent = in.TryBeginJoint("Joint3D");
  if (!joint.parent) return std::nullopt;
  in.Read("AttachCoord", joint.attachCoord);
  in.TryRead("LocalCoord", joint.localCoord);
  joint.dirLink = ReadLink(in, "DirLink", joint.parent);
  joint.attachDir = Normalize(in.Optional("AttachDir", kAxisZ));
  joint.upLink = ReadLink(in, "UpLink", joint.parent);
  // AttachUp need not be square to AttachDir. With up (0, 1, 1) and direction (0, 0, 1), right is
  // (1, 0, 0) and up becomes (0, 1, 0).
  const Vector3 right = Normalize(Cross(in.Optional("AttachUp", kAxisY), joint.attachDir));
  joint.attachUp = Normalize(Cross(joint.attachDir, right));
  in.End();
  return joint;
}

void CJoint3D::Place(CFrame& frame) const {
  frame.SetDirection(TransformDirection(attachDir, dirLink->CurrentFrame().GetMatrix()),
                     TransformDirection(attachUp, upLink->CurrentFrame().GetMatrix()));
  frame.SetTranslation(parent->PointToWorld(attachCoord));
  // Moves along the object's own axes, so the direction must be set by now.
  if (localCoord != Vector3{}) frame.Translate(-localCoord);
}

std::unique_ptr<CObject3D> CObject3D::Parse(ModelReader& in) {
  std::optional<std::string> name = in.TryBeginObject("Object3D");
  if (!name) return nullptr;
  auto object = std::make_unique<CObject3D>(std::move(*name));
  object->CModelObject::Parse(in);
  const std::optional<CJoint3D> joint = CJoint3D::Parse(in);
  if (!joint) in.Fail();
  object->joint_ = *joint;
  in.End();
  return object;
}

void CObject3D::Update() {
  CFrame& frame = AcquireTransform();
  // This resets the record, so it comes before the joint; the movers then start from the joint's
  // pose.
  SetFrameMesh(frame);
  joint_.Place(frame);
  ApplyMovers(frame);
}

}  // namespace maravel
