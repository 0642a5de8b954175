/*
 * Moves and draws the live particles, which stand in one vector in order of release.
 * UpdateParticles drops the expired and drifts the rest. DrawParticles selects those of the
 * current scene, sorts them, builds a quad for each that faces the viewer and sends them in
 * batches. Visible points into Particles, so nothing may be added or removed between sorting and
 * the end of drawing.
 */
#include "plugin/effects/particles.h"

#include <algorithm>
#include <vector>

#include "foundation/core/random.h"
#include "foundation/device/device.h"
#include "foundation/draw/view.h"
#include "plugin/world.h"

namespace maravel {
namespace {

struct VisibleParticle {
  float distanceSquared;
  const CParticle* particle;
};

std::vector<CParticle> Particles;

// Drawing refills these; they stay for their memory.
std::vector<VisibleParticle> Visible;
std::vector<TexturedWorldVertex> Sprites;

void Drift(CParticle& particle, Vector3 wind) {
  const ParticleStyle& style = *particle.style;
  const auto gust = [&] { return RandomBetween(-style.turbulence, style.turbulence); };
  ++particle.age;
  // The position moves before gravity and air change the velocity, so the first step uses the
  // velocity of release unaltered.
  particle.position += particle.velocity;
  particle.velocity.y -= style.gravity;
  if (style.turbulence != 0) wind += Vector3{gust(), gust(), gust()};
  // A resistance of 0 keeps the velocity as it is; 1 replaces it with the wind at once.
  particle.velocity = Lerp(particle.velocity, wind, style.airResistance);
}

// Fills Visible, the farthest first and the older of two at the same distance.
void SortVisible() {
  const Vector3 eye = GetViewEye();
  Visible.clear();
  for (const CParticle& particle : Particles) {
    if (particle.scene != CurrentScene) continue;
    const float distanceSquared = LengthSquared(particle.position - eye);
    // A NaN distance would break the strict ordering that std::sort requires.
    if (std::isfinite(distanceSquared)) Visible.push_back({distanceSquared, &particle});
  }
  std::sort(Visible.begin(), Visible.end(), [](const VisibleParticle& a, const VisibleParticle& b) {
    // Addresses within one vector follow the order of release. Without this second key, particles
    // at equal distances could change places from one picture to the next.
    return a.distanceSquared != b.distanceSquared ? a.distanceSquared > b.distanceSquared
                                                  : a.particle < b.particle;
  });
}

// Alpha is multiplied as well, so an ambient colour of less than full alpha also thins the sprite.
Color Modulate(Color a, Color b) {
  return MakeColor(AlphaOf(a) * AlphaOf(b) / 255, RedOf(a) * RedOf(b) / 255, GreenOf(a) * GreenOf(b) / 255,
                   BlueOf(a) * BlueOf(b) / 255);
}

void AddSprite(const CParticle& particle) {
  // At age 30 of 120 this is 0.75: an alpha of 200 becomes 150, and a radius growing from 1 to 3
  // has reached 1.5.
  const float remaining = float(particle.lifetime - particle.age) / float(particle.lifetime);
  Color color = WithAlpha(particle.color, RoundToInt(float(AlphaOf(particle.color)) * remaining));
  // Smoke darkens with the landscape; what is added to the picture glows by itself.
  if (particle.style->blend == Blend::Alpha) color = Modulate(color, LandscapeAmbient);

  const float radius = Lerp(particle.finalRadius, particle.initialRadius, remaining);
  const float cosine = radius * std::cos(particle.angle), sine = radius * std::sin(particle.angle);
  // Both vectors lie in the plane of the view, turned by the particle's angle and already as long
  // as its radius.
  const Vector3 right = ViewMatrix.Column(0) * cosine + ViewMatrix.Column(1) * sine;
  const Vector3 up = ViewMatrix.Column(1) * cosine - ViewMatrix.Column(0) * sine;
  const auto corner = [&](float u, float v) {
    return TexturedWorldVertex{particle.position + right * (2 * u - 1) + up * (1 - 2 * v), color, {u, v}};
  };
  const TexturedWorldVertex topLeft = corner(0, 0), bottomRight = corner(1, 1);
  Sprites.insert(Sprites.end(), {topLeft, corner(1, 0), bottomRight, bottomRight, corner(0, 1), topLeft});
}

void DrawSprites(const ParticleStyle& style) {
  Device->SetTexture(style.texture.get());
  Device->Change({.blend = style.blend});
  Device->Draw(Primitive::Triangles, Sprites);
  Sprites.clear();
}

bool LookAlike(const ParticleStyle& a, const ParticleStyle& b) {
  return a.texture == b.texture && a.blend == b.blend;
}

}  // namespace

void ReserveParticles() { Particles.reserve(kMaxLiveParticles); }

void AddParticle(CParticle particle) { Particles.push_back(std::move(particle)); }

std::span<const CParticle> LiveParticles() { return Particles; }

void ClearParticles() { Particles.clear(); }

void UpdateParticles() {
  // Removal comes before ageing, so a particle that reaches its lifetime in this step remains
  // until the next, with a share of 0 and never less.
  std::erase_if(Particles, [](const CParticle& particle) { return particle.age >= particle.lifetime; });
  const Vector3 wind = EffectiveWind();
  for (CParticle& particle : Particles) Drift(particle, wind);
}

void DrawParticles() {
  // Only the drawing stops; UpdateParticles does not look at this setting.
  if (!CurrentSettings.miscParticle) return;
  SetDefaultMaterial();
  Device->SetWorld(IdentityMatrix);
  Device->Change({.lighting = false, .depthWrite = false});

  // Neighbours in depth that look alike go to the device together.
  SortVisible();
  for (auto next = Visible.begin(); next != Visible.end();) {
    // The first particle matches its own style, so each run takes at least one and the loop
    // advances. Styles in the order A, A, B, A need three draws; merging the last A with the first
    // two would break the order of depth.
    const ParticleStyle& style = *next->particle->style;
    while (next != Visible.end() && LookAlike(*next->particle->style, style)) AddSprite(*next++->particle);
    DrawSprites(style);
  }
  Device->Change({.lighting = true, .blend = Blend::Alpha, .depthWrite = true});
}

}  // namespace maravel
