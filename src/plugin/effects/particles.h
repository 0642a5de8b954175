// Smoke, steam and sparks: the one list of live particles of all scenes, how they drift, and how they are
// drawn.
#pragma once

#include <span>

#include "foundation/draw/texture_cache.h"
#include "platform/graphics/render_state.h"

namespace maravel {

class CScene;

// What all particles of one emitter share. Rates are for one frame.
struct ParticleStyle {
  TextureHandle texture;
  Blend blend = Blend::Alpha;
  float airResistance = 0;  // The share of its velocity that a particle trades for the air's.
  float gravity = 0;
  float turbulence = 0;
};

struct CParticle {
  std::shared_ptr<const ParticleStyle> style;
  const CScene* scene;
  Vector3 position, velocity;
  float initialRadius, finalRadius;
  float angle;
  Color color;
  int lifetime;  // Frames, at least 1.
  int age = 0;
};

// Far more than can be drawn at a useful speed; a runaway emitter must not use up the memory.
inline constexpr std::size_t kMaxLiveParticles = 100'000;

// Sets their room aside, so that releasing them never allocates.
void ReserveParticles();

// The caller keeps within kMaxLiveParticles.
void AddParticle(CParticle particle);
std::span<const CParticle> LiveParticles();  // The oldest first.
void ClearParticles();

// One simulation step.
void UpdateParticles();

// Those of the current scene, after its transparent parts.
void DrawParticles();

}  // namespace maravel
