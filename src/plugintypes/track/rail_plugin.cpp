#include "plugintypes/track/rail_plugin.h"

#include <algorithm>

#include "foundation/data/data_reader.h"
#include "foundation/data/language.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"

namespace maravel {
namespace {

constexpr int kWheelVoices = 10;

// A joint's sound has this many milliseconds before its blow. The earlier in the step the joint was passed,
// the more of them are skipped, which keeps the rhythm of the wheels finer than the steps.
constexpr float kLeadIn = 100;

}  // namespace

void CRailPlugin::ReadInfo(DataReader& in) {
  in.Begin("RailInfo");
  in.Read("Gauge", gauge_);
  in.Read("Height", height_);
  in.Read("SurfaceAlt", surfaceAlt_);
  cantRatio_ = Radians(in.Require<float>("CantRatio"));
  maxCant_ = std::tan(Radians(in.Require<float>("MaxCant")));
  in.TryRead("FlattenCant", flattenCant_);
  in.End();

  in.Begin("SoundInfo");
  in.Read("WheelSoundFile", wheelSoundFile_);
  in.Read("JointInterval", jointInterval_);
  in.End();
}

void CRailPlugin::LoadFiles() {
  if (wheelSoundFile_.empty()) return;
  wheelSound_.Load(ResolvePath(Directory(), wheelSoundFile_), kWheelVoices, Placement::InWorld);
}

float CRailPlugin::CantForRadius(float radius) const {
  if (!TrackCantEnabled) return 0;
  const float divisor = radius * maxCant_;
  const float cant = divisor != 0 ? maxCant_ * (1 - std::exp(-cantRatio_ / divisor)) : maxCant_;
  return std::isfinite(cant) ? cant : 0;  // Opposite signs in the file overflow on a tight curve.
}

Vector3 CRailPlugin::LiftedPosition(Vector3 position, Vector3 right) const {
  if (right.y == 0) return position;
  const Vector3 level{right.x, 0, right.z};
  const float narrowing = 1 - Length(level);
  const Vector3 towardLowRail = Normalize(right.y > 0 ? -level : level);
  return position + gauge_ / 2 * (narrowing * towardLowRail + std::abs(right.y) * kAxisY);
}

void CRailPlugin::ApplyCantLift(TrackPiece& piece) const {
  for (SectionFrame* frame : {&piece.start.canted, &piece.end.canted}) {
    frame->position = LiftedPosition(frame->position, frame->right);
  }
}

void CRailPlugin::PlayJointSound(double before, double after, Vector3 position) {
  if (!CurrentSettings.railSound || SpeedFactor > 1 || !(jointInterval_ > 0)) return;
  // In rail lengths; the joints lie at the halves.
  const double from = before / jointInterval_, to = after / jointInterval_;
  if (std::round(from) == std::round(to)) return;
  const double joint = (std::round(from) + std::round(to)) / 2;
  const double fractionOfStep = std::clamp((joint - from) / (to - from), 0.0, 1.0);
  wheelSound_.Play(position, kFullVolume, ToInt(kLeadIn - fractionOfStep * kLeadIn));
}

void CRailPlugin::Select() {
  CurrentRailPlugin = this;
  AnnounceSelection(*this, std::string(Format("\n%s: %.3f [m]", LanguageTexts.Gauge, gauge_)));
}

}  // namespace maravel
