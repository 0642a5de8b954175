#include "plugin/movers/reversible_movers.h"

#include <algorithm>

#include "plugin/model_reader.h"
#include "plugin/movers/mover.h"
#include "plugin/objects/model_object.h"
#include "plugin/world.h"

namespace maravel {
namespace {

// An inactive case is never visited, so the object tells these movers when its update is over.
class CReversibleMover : public CMover {
 public:
  using CMover::CMover;

  void Register(CModelObject& object) final { object.AddMover(*this); }

  void ApplyTransform(CFrame& frame) final {
    Move(frame, true);
    ranForward_ = true;
  }

  void FinishTransform(CFrame& frame) final {
    if (!ranForward_) Move(frame, false);
    ranForward_ = false;
  }

 private:
  virtual void Move(CFrame& frame, bool forward) = 0;

  bool ranForward_ = false;
};

// Goes through three stages each way: a delay, the motion, a delay. The state's first number is the phase,
// which runs from 0 to 3, one for each stage.
class CAnimatedMover : public CReversibleMover {
 public:
  using CReversibleMover::CReversibleMover;

  // Unless told otherwise, the way back mirrors the way there.
  void ReadTimings(DataReader& in) {
    const auto seconds = [&](std::string_view key, float fallback) {
      return std::max(in.Optional(key, fallback), 0.0f);
    };
    forward_ = {seconds("PreAnimationDelay", 0), seconds("AnimationTime", 0),
                seconds("PostAnimationDelay", 0)};
    reverse_ = {seconds("PreReverseDelay", forward_[2]), seconds("ReverseTime", forward_[1]),
                seconds("PostReverseDelay", forward_[0])};
  }

 private:
  static constexpr int kStageCount = 3;
  using Timings = std::array<float, kStageCount>;  // Seconds.

  // `progress` is above 0 and at most 1.
  virtual void Pose(CFrame& frame, float progress) const = 0;

  void Move(CFrame& frame, bool forward) final {
    const float progress = AnimationsLive ? std::min(NextPhase(forward) - 1, 1.0f) : float(forward);
    if (progress > 0) Pose(frame, progress);
  }

  float NextPhase(bool forward) {
    float& stored = State().first.x;
    const float phase = forward ? Step(stored, forward_) : kStageCount - Step(kStageCount - stored, reverse_);
    if (AnimationAdvance) stored = phase;
    return phase;
  }

  // Spends one frame. What a stage leaves of it goes to the next; a stage without length takes none, and so
  // is passed even while time stands still.
  static float Step(float phase, const Timings& timings) {
    float frames = 1;
    for (int stage = 0; stage < kStageCount; ++stage) {
      const float begin = float(stage), end = begin + 1;
      if (phase >= end) continue;
      if (timings[stage] == 0) {
        phase = end;
        continue;
      }
      const float perFrame = 1 / (kFramesPerSecond * timings[stage]);
      if (AnimationAdvance) phase += perFrame * frames;
      const float leftOver = (phase - end) / perFrame;
      ClampFloat(phase, begin, end);
      if (leftOver <= 0) break;
      frames = leftOver < 1 ? leftOver : 1;
    }
    return phase;
  }

  Timings forward_{}, reverse_{};
};

class CStaticRotation final : public CAnimatedMover {
 public:
  explicit CStaticRotation(ModelReader& in) : CAnimatedMover(in.plugin) {
    axis_ = in.Optional("RotationAxis", kAxisZ);
    angle_ = Radians(in.Require<float>("RotationAngle"));
    ReadTimings(in);
  }

 private:
  void Pose(CFrame& frame, float progress) const override { frame.RotateAxis(axis_, progress * angle_); }

  Vector3 axis_;
  float angle_;
};

class CStaticMove final : public CAnimatedMover {
 public:
  explicit CStaticMove(ModelReader& in) : CAnimatedMover(in.plugin) {
    displacement_ = in.Require<Vector3>("Displacement");
    ReadTimings(in);
  }

 private:
  void Pose(CFrame& frame, float progress) const override { frame.Translate(displacement_ * progress); }

  Vector3 displacement_;
};

// The state's first two numbers are the angle and the speed. Files count turns and seconds; here it is
// radians and frames.
class CDynamicRotation final : public CReversibleMover {
 public:
  explicit CDynamicRotation(ModelReader& in) : CReversibleMover(in.plugin) {
    axis_ = in.Optional("RotationAxis", kAxisZ);
    topSpeed_ = in.Require<float>("RotationSpeed") * kSpeedUnit;
    acceleration_ = ReadAcceleration(in, "Acceleration");
    deceleration_ = ReadAcceleration(in, "Deceleration");
  }

 private:
  static constexpr float kSpeedUnit = kTwoPi / kFramesPerSecond;
  static constexpr float kAccelerationUnit = kSpeedUnit / kFramesPerSecond;

  // Without one, the whole speed is gained or lost in a frame.
  float ReadAcceleration(DataReader& in, std::string_view key) const {
    const float given = in.Optional(key, -1.0f);
    return given >= 0 ? given * kAccelerationUnit : std::abs(topSpeed_);
  }

  void Move(CFrame& frame, bool forward) override {
    if (!AnimationsLive) return;
    MoverState& state = State();
    float& angle = state.first.x;
    float& speed = state.first.y;
    if (AnimationAdvance) {
      const float gain = forward ? acceleration_ : -deceleration_;
      speed += topSpeed_ >= 0 ? gain : -gain;
      ClampFloat(speed, std::min(topSpeed_, 0.0f), std::max(topSpeed_, 0.0f));
      angle += speed;
    }
    angle = WrapAngle(angle);
    frame.RotateAxis(axis_, angle);
  }

  Vector3 axis_;
  float topSpeed_, acceleration_, deceleration_;
};

}  // namespace

std::unique_ptr<CModelAttribute> ParseStaticRotation(ModelReader& in) {
  return ParseMover<CStaticRotation>(in, "StaticRotation");
}

std::unique_ptr<CModelAttribute> ParseStaticMove(ModelReader& in) {
  return ParseMover<CStaticMove>(in, "StaticMove");
}

std::unique_ptr<CModelAttribute> ParseDynamicRotation(ModelReader& in) {
  return ParseMover<CDynamicRotation>(in, "DynamicRotation");
}

}  // namespace maravel
