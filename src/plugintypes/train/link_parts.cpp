#include "plugintypes/train/link_parts.h"

#include <algorithm>

#include "foundation/data/language.h"
#include "plugin/model_plugin.h"
#include "plugin/model_reader.h"
#include "plugin/objects/object_3d.h"
#include "plugintypes/train/train_part.h"

namespace maravel {
namespace {

std::string BeginPart(ModelReader& in, std::string_view block) {
  std::optional<std::string> name = in.TryBeginObject(block);
  if (!name) in.Fail();
  return std::move(*name);
}

// A piece hung between two parents: a coupling rod, a gangway.
class CObjectZY final : public CTrainPart, public CSceneNode {
 public:
  CObjectZY(std::string name, ModelReader& in) : CTrainPart(std::move(name)) {
    Parse(in);
    fixPosition_ = in.Optional("FixPosition", 0.5f);
    fixRight_ = in.Optional("FixRight", fixPosition_);
    for (CJointZY& joint : joints_) joint = CJointZY::ReadZYX(in);
    in.End();
  }

  CModelObject* FindByName(std::string_view name) override { return name == Name() ? this : nullptr; }
  void Load(const CModelPlugin& plugin) override { CModelObject::Load(plugin); }
  void AcquireTransforms() override { AcquireTransform(); }
  void TestPick() override { CModelObject::TestPick(); }
  void Draw() override { CModelObject::Draw(); }

  void Update() override {
    const auto& [first, second] = joints_;
    const Vector3 from = first.Point(), to = second.Point();
    Place(Aim(second.localCoord - first.localCoord, Normalize(to - from),
              Lerp(first.Side(), second.Side(), fixRight_),
              Lerp(first.localCoord, second.localCoord, fixPosition_), Lerp(from, to, fixPosition_)));
  }

 private:
  // From 0 at the first joint to 1 at the second: where it is held, and whose sideways axis it follows.
  float fixPosition_, fixRight_;
  std::array<CJointZY, 2> joints_;
};

// A rod that swings about its joint.
class CTrainLink final : public CTrainPart {
 public:
  static constexpr std::string_view kBlock = "Link";

  explicit CTrainLink(ModelReader& in) : CTrainPart(BeginPart(in, kBlock)) {
    Parse(in);
    joint = CJointZY::ReadZYX(in);
    rod_ = VectorZY::Read(in, "LinkCoord") - joint.localCoord;
    in.End();
  }

  float LengthSquared() const { return rod_.z * rod_.z + rod_.y * rod_.y; }

  // `pivot` is its joint's point. It stays as it was when the target is that point too.
  void PointAt(Vector3 pivot, Vector3 target, Vector3 side) {
    Place(Aim(rod_, Normalize(target - pivot), side, joint.localCoord, pivot));
  }
  void Stay() { Place(std::nullopt); }

  CJointZY joint;

 private:
  VectorZY rod_;  // From the joint to the far end.
};

// A crosshead, which runs on a straight guide through its joint.
class CTrainSlide final : public CTrainPart {
 public:
  static constexpr std::string_view kBlock = "Slide";

  explicit CTrainSlide(ModelReader& in) : CTrainPart(BeginPart(in, kBlock)) {
    Parse(in);
    joint = CJointZY::ReadZYX(in);
    direction_ = VectorZY::Read(in, "Direction");
    in.End();
  }

  // Its pose at the joint. Nothing when the guide has no direction.
  std::optional<PartPose> Guide() const {
    const Vector3 up = joint.parent->DirectionToWorld({0, direction_.z, -direction_.y});
    return PartPose::Facing(joint.parent->DirectionToWorld({0, direction_.y, direction_.z}), turn ? -up : up,
                            joint.Point());
  }
  using CTrainPart::Place;

  CJointZY joint;

 private:
  VectorZY direction_;
};

// A link and one more part, which are solved together.
template <class Second>
class Mechanism : public CSceneNode {
 public:
  // The cursor has passed the opening of the mechanism's block.
  explicit Mechanism(ModelReader& in) : first_(in), second_(ReadSecond(in)) {
    in.End();
    in.plugin.NameObject(first_);
    in.plugin.NameObject(second_);
  }

  CModelObject* FindByName(std::string_view name) override {
    if (name == first_.Name()) return &first_;
    return name == second_.Name() ? &second_ : nullptr;
  }
  void Load(const CModelPlugin& plugin) override {
    first_.Load(plugin);
    second_.Load(plugin);
  }
  void AcquireTransforms() override {
    first_.AcquireTransform();
    second_.AcquireTransform();
  }
  void TestPick() override {
    first_.TestPick();
    second_.TestPick();
  }
  void Draw() override {
    first_.Draw();
    second_.Draw();
  }

 protected:
  Vector3 Side() const { return first_.joint.Side() + second_.joint.Side(); }

  CTrainLink first_;
  Second second_;

 private:
  // The plugin does not know the first part's name yet.
  Second ReadSecond(ModelReader& in) const {
    if (DataReader(in).TryBeginNamed(Second::kBlock) == first_.Name())
      FailOnName(in.Cursor(), LanguageTexts.OverlappedObjectName, first_.Name());
    return Second(in);
  }
};

// Two rods that meet at their far ends.
class CTriangleZY final : public Mechanism<CTrainLink> {
 public:
  using Mechanism::Mechanism;

  void Update() override {
    const Vector3 from = first_.joint.Point(), to = second_.joint.Point();
    const float base = Distance(from, to);
    if (base == 0) {
      first_.Stay();
      second_.Stay();
      return;
    }
    const float along = (first_.LengthSquared() + base * base - second_.LengthSquared()) / (2 * base);
    const float heightSquared = first_.LengthSquared() - along * along;
    // Rods that cannot meet fold the other way, where their author will notice.
    const float height = heightSquared >= 0 ? -std::sqrt(heightSquared) : base / 2;
    const Vector3 side = Side(), toward = (to - from) / base;
    const Vector3 apex = from + along * toward + height * Normalize(Cross(toward, side));
    first_.PointAt(from, apex, side);
    second_.PointAt(to, apex, side);
  }
};

// A rod that drives a slide along its guide.
class CCrankZY final : public Mechanism<CTrainSlide> {
 public:
  using Mechanism::Mechanism;

  void Update() override {
    std::optional<PartPose> slide = second_.Guide();
    if (slide) {
      const Vector3 pin = first_.joint.Point(), guide = slide->forward;
      const Vector3 foot = slide->origin + Dot(guide, pin - slide->origin) * guide;
      const float reachSquared = first_.LengthSquared() - LengthSquared(foot - pin);
      slide->origin = foot + std::sqrt(std::max(0.0f, reachSquared)) * guide;
      first_.PointAt(pin, slide->origin, Side());
    } else {
      first_.Stay();
    }
    second_.Place(slide);
  }
};

// Two rods that point at each other, whatever their lengths: a damper, a rocking cylinder.
class CPistonZY final : public Mechanism<CTrainLink> {
 public:
  using Mechanism::Mechanism;

  void Update() override {
    const Vector3 from = first_.joint.Point(), to = second_.joint.Point(), side = Side();
    first_.PointAt(from, to, side);
    second_.PointAt(to, from, side);
  }
};

}  // namespace

std::unique_ptr<CSceneNode> ReadTrainLinkPart(ModelReader& in) {
  if (auto object = CObject3D::Parse(in)) {
    in.plugin.NameObject(*object);
    return object;
  }
  if (auto name = in.TryBeginObject("ObjectZY")) {
    auto object = std::make_unique<CObjectZY>(std::move(*name), in);
    in.plugin.NameObject(*object);
    return object;
  }
  if (in.TryBegin("TriangleZY")) return std::make_unique<CTriangleZY>(in);
  if (in.TryBegin("CrankZY")) return std::make_unique<CCrankZY>(in);
  if (in.TryBegin("PistonZY")) return std::make_unique<CPistonZY>(in);
  return nullptr;
}

}  // namespace maravel
