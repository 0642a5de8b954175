/*
 * Turns the movement of a point on an object into a stream of particles. Parse converts rates and
 * speeds from seconds to frames, so that Apply can count in simulation steps. Apply keeps the
 * unreleased fraction, the last position and the last speed in the instance's state at slot_, asks
 * Rate for the quantity of the step and lets Release create the whole particles. Prepare comes
 * first: it fetches the texture and reserves the shared list.
 */
#include "plugin/effects/particle_emitter.h"

#include "foundation/core/random.h"
#include "foundation/data/language.h"
#include "plugin/model_plugin.h"
#include "plugin/model_reader.h"
#include "plugin/objects/model_object.h"
#include "plugin/world.h"

namespace maravel {
namespace {

constexpr float kSecondsPerFrame = 1.0f / kFramesPerSecond;

// Files give particles a second for each km/h, and for each km/h a second.
constexpr float kSpeedUnit = 3.6f;
// A speed in metres a frame times 3.6 and kFramesPerSecond is km/h, and a rate a second divided by
// kFramesPerSecond is one a frame, so for speed the frame factors cancel. A change of speed is per
// frame twice over, which leaves one factor.
constexpr float kAccelerationUnit = kSpeedUnit * kFramesPerSecond;

Blend ReadBlendMode(DataReader& in) {
  const char* const start = in.Cursor();
  const std::string word = in.Require<Identifier>("BlendMode").text;
  if (word == "Alpha") return Blend::Alpha;
  if (word == "Add") return Blend::Add;
  FailOnName(start, LanguageTexts.InvalidBlendMode, word);
}

float Pick(const std::array<float, 2>& range) { return RandomBetween(range[0], range[1]); }

// Anywhere in the box between two corners.
Vector3 Pick(const std::array<Vector3, 2>& range) {
  const auto& [a, b] = range;
  return {RandomBetween(a.x, b.x), RandomBetween(a.y, b.y), RandomBetween(a.z, b.z)};
}

// One fraction serves all channels, so the result lies on the line between the two colours,
// whereas the box above picks each axis separately.
Color Pick(const std::array<Color, 2>& range) {
  return ToColor(Lerp(ToColorF(range[1]), ToColorF(range[0]), RandomFraction()));
}

}  // namespace

std::unique_ptr<CEffectCmd> CParticleEmitter::Parse(ModelReader& in) {
  if (!in.TryBegin("Particle")) return nullptr;
  auto emitter = std::make_unique<CParticleEmitter>();
  emitter->textureName_ = in.Require<std::string>("TextureFileName");
  emitter->object_ = &in.RequireObject("AttachObject");
  emitter->source_ = in.Require<Vector3>("SourceCoord");
  emitter->ReadRate(in);
  emitter->ReadRanges(in);
  emitter->ReadStyle(in);
  in.End();
  // The slot is this emitter's index into the particle states of every instance.
  emitter->slot_ = in.plugin.AddParticleSlot();
  return emitter;
}

void CParticleEmitter::ReadRate(ModelReader& in) {
  const float leastPerSecond = in.Require<float>("MinQty");
  minRate_ = leastPerSecond * kSecondsPerFrame;
  // Without MaxQty both limits are equal, and the clamp in Rate then holds the rate constant
  // whatever the movement.
  maxRate_ = in.Optional("MaxQty", leastPerSecond) * kSecondsPerFrame;
  perSpeed_ = in.Optional("VelocityRel", 0.0f) * kSpeedUnit;
  perAcceleration_ = in.Optional("AccelerationRel", 0.0f) * kAccelerationUnit;
  perDeceleration_ = in.Optional("DecelerationRel", 0.0f) * kAccelerationUnit;
}

void CParticleEmitter::ReadRanges(ModelReader& in) {
  in.ReadArray("Lifetime", lifetime_, Fill::RepeatLast);
  in.ReadArray("Direction", velocity_, Fill::RepeatLast);
  for (Vector3& corner : velocity_) corner *= kSecondsPerFrame;
  in.ReadArray("InitialRadius", initialRadius_, Fill::RepeatLast);
  in.ReadArray("FinalRadius", finalRadius_, Fill::RepeatLast);
  in.ReadArray("Color", color_, Fill::RepeatLast);
}

void CParticleEmitter::ReadStyle(ModelReader& in) {
  style_->blend = ReadBlendMode(in);
  const float lostPerSecond = std::clamp(in.Optional("AirResistance", 0.0f), 0.0f, 1.0f);
  // The loss compounds, so it takes a root and not a division: with 0.75 lost a second,
  // kFramesPerSecond steps leave exactly a quarter.
  style_->airResistance = 1 - std::pow(1 - lostPerSecond, kSecondsPerFrame);
  style_->gravity = in.Optional("Gravity", 0.0f) * kSecondsPerFrame;
  style_->turbulence = in.Optional("Turbulence", 0.0f) * kSecondsPerFrame;
}

void CParticleEmitter::Prepare(const CModelPlugin& plugin) {
  style_->texture = plugin.GetTexture(textureName_);
  ReserveParticles();
}

void CParticleEmitter::Apply(const EffectContext& context) {
  // The scene is the instance's own, so having one also means that the instance is not null.
  if (!context.scene) return;
  ParticleState& state = context.instance->state.particles[slot_];
  state.applied = true;
  const Vector3 source = object_->PointToWorld(source_);
  const Vector3 movement = source - state.lastPosition;
  state.lastPosition = source;
  // An emitter coming out of rest only notes its position in this step. The way travelled
  // meanwhile would otherwise count as the speed of a single frame.
  if (state.accumulator < 0) {
    state.accumulator = 0;
    return;
  }

  const float speed = Length(movement);
  // With no earlier speed measured, the present one stands in, so the change is 0. An accumulator
  // of 0.4 and a rate of 0.7 make 1.1: one particle leaves and 0.1 stays owed.
  const float owed = state.accumulator + Rate(speed, state.previousSpeed < 0 ? speed : state.previousSpeed);
  const float whole = std::max(std::floor(owed), 0.0f);
  // An infinite or NaN amount would otherwise stay in the accumulator for good.
  state.accumulator = std::isfinite(owed) ? owed - whole : 0;
  state.previousSpeed = speed;

  // AddParticle does not check the limit. Particles that find no room are dropped, as the
  // accumulator has already given them up.
  const int room = static_cast<int>(kMaxLiveParticles - LiveParticles().size());
  Release(std::min(ToInt(whole), room), source, movement, *context.scene);
}

float CParticleEmitter::Rate(float speed, float previousSpeed) const {
  const float gain = speed - previousSpeed;
  // Braking adds particles too: from speed 5 to 3 the gain is -2, and the negated factor makes
  // that 2 * perDeceleration_.
  float rate = speed * perSpeed_ + gain * (gain >= 0 ? perAcceleration_ : -perDeceleration_) + minRate_;
  ClampFloat(rate, minRate_, maxRate_);
  return rate;
}

// The particles of one step start as if they had left one after another, so that they form no clump.
void CParticleEmitter::Release(int count, Vector3 source, Vector3 movement, const CScene& scene) const {
  const Vector3 wind = EffectiveWind();
  for (int i = 0; i < count; ++i) {
    const float headStart = float(i) / float(count);
    const Vector3 ejection = Pick(velocity_);
    // The share of its own velocity that the air has left a particle after its part of the step.
    // For a count of 4 the parts are 0, 0.25, 0.5 and 0.75.
    const float unbraked = std::pow(1 - style_->airResistance, headStart);
    // The style is shared, so live particles keep it even after the emitter is gone. The lifetime
    // is at least 1 because AddSprite divides by it.
    AddParticle({.style = style_,
                 .scene = &scene,
                 .position = source + ejection * headStart,
                 .velocity = Lerp(wind, object_->DirectionToWorld(ejection) + movement, unbraked),
                 .initialRadius = Pick(initialRadius_),
                 .finalRadius = Pick(finalRadius_),
                 .angle = RandomBetween(0, kTwoPi),
                 .color = Pick(color_),
                 .lifetime = std::max(RoundToInt(Pick(lifetime_) * kFramesPerSecond), 1)});
  }
}

}  // namespace maravel
