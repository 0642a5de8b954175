#include "plugin/movers/ambient_movers.h"

#include <utility>

#include "foundation/data/language.h"
#include "plugin/movers/mover.h"
#include "plugin/world.h"

namespace maravel {
namespace {

// The wind, and the headwind of the object's own movement since the last step. The state's first vector is
// where it stood then.
Vector3 MeasureAirflow(const CFrame& frame, MoverState& state) {
  const Vector3 position = frame.GetTranslation();
  return std::exchange(state.first, position) - position + EffectiveWind();
}

// The state's second vector is where the object points, in the axes that its joint gives it.
class CTrackWind final : public CMover {
 public:
  explicit CTrackWind(ModelReader& in) : CMover(in.plugin) {
    trackSpeed_ = in.Require<float>("TrackSpeed");
    fixAxis_ = Normalize(in.Optional("FixAxis", Vector3{}));
  }

  void ApplyTransform(CFrame& frame) override {
    MoverState& state = State();
    const Matrix4 joint = frame.GetMatrix();
    Vector3 heading = TransformDirection(state.second, joint);
    if (!AnimationAdvance) return PointAlong(frame, heading);

    heading = Normalize(heading + trackSpeed_ * MeasureAirflow(frame, state));
    const Vector3 axis = Normalize(TransformDirection(fixAxis_, joint));
    PointAlong(frame, heading - Dot(heading, axis) * axis);

    const Vector3 forward = frame.GetAxisZ();
    state.second = Normalize(
        Vector3{Dot(forward, joint.Row(0)), Dot(forward, joint.Row(1)), Dot(forward, joint.Row(2))});
  }

 private:
  // A heading that is zero, or straight up, spans no axes: the object then stays as its joint put it.
  static void PointAlong(CFrame& frame, Vector3 heading) {
    const Vector3 up = frame.GetAxisY();
    if (Normalize(Cross(up, heading)) != Vector3{}) frame.SetDirection(heading, up);
  }

  float trackSpeed_;
  Vector3 fixAxis_;  // Zero leaves it free to tilt.
};

// The state's second vector begins with the angle.
class CWindmill final : public CMover {
 public:
  explicit CWindmill(ModelReader& in) : CMover(in.plugin) {
    directional_ = in.Optional("Directional", true);
    axis_ = in.Optional("RotationAxis", kAxisZ);
    radiansPerMetre_ = in.Require<float>("RotationSpeed") * kTwoPi;
    stepLimit_ = kMaxStep / float(std::max(in.Require<int>("Symmetric"), 1));
  }

  void ApplyTransform(CFrame& frame) override {
    MoverState& state = State();
    float& angle = state.second.x;
    if (AnimationAdvance) angle = WrapAngle(angle + Step(frame, MeasureAirflow(frame, state)));
    frame.RotateAxis(axis_, angle);
  }

 private:
  // Radians a frame, shared among the blades: a faster wheel would seem to stand or run backwards.
  static constexpr float kMaxStep = 0.45f;

  float Step(const CFrame& frame, Vector3 airflow) const {
    const float metres = directional_ ? Dot(airflow, Normalize(TransformDirection(axis_, frame.GetMatrix())))
                                      : Length(airflow);
    const float unlimited = metres * radiansPerMetre_;
    return std::copysign(stepLimit_ * (1 - std::exp(-std::abs(unlimited) / stepLimit_)), unlimited);
  }

  bool directional_;
  Vector3 axis_;
  float radiansPerMetre_;
  float stepLimit_;
};

// Needs no state, and takes no slot.
class CAnalogClock final : public CModelAttribute {
 public:
  explicit CAnalogClock(double turnsPerDay) : turnsPerDay_(turnsPerDay) {}

  AttributeKinds Kind() const override { return kChangesTransform; }

  void ApplyTransform(CFrame& frame) override {
    const double turns = PluginViewerActive ? 0 : CurrentClock.Days() * turnsPerDay_;
    frame.RotateZ(static_cast<float>(turns - std::floor(turns)) * kTwoPi);
  }

 private:
  double turnsPerDay_;
};

constexpr std::pair<std::string_view, double> kClockHands[] = {{"Hour", 2}, {"Minute", 24}, {"Second", 1440}};

}  // namespace

std::unique_ptr<CModelAttribute> ParseTrackWind(ModelReader& in) {
  return ParseMover<CTrackWind>(in, "TrackWind");
}

std::unique_ptr<CModelAttribute> ParseWindmill(ModelReader& in) {
  return ParseMover<CWindmill>(in, "Windmill");
}

std::unique_ptr<CModelAttribute> ParseAnalogClock(ModelReader& in) {
  const char* const start = in.Cursor();
  Identifier hand;
  if (!in.TryValues("AnalogClock", hand)) return nullptr;
  for (const auto& [name, turnsPerDay] : kClockHands) {
    if (hand.text == name) return std::make_unique<CAnalogClock>(turnsPerDay);
  }
  FailOnName(start, LanguageTexts.InvalidHandType, hand.text);
}

}  // namespace maravel
