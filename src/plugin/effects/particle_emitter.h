// The Particle block: a point of an object that releases particles, the more the faster it moves or gathers
// speed.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "plugin/effect_cmd.h"
#include "plugin/effects/particles.h"

namespace maravel {

class CModelObject;
class ModelReader;

class CParticleEmitter final : public CEffectCmd {
 public:
  // Null when no Particle block stands at the cursor.
  static std::unique_ptr<CEffectCmd> Parse(ModelReader& in);

  EffectKinds Kind() const override { return kParticleEffect; }
  void Prepare(const CModelPlugin& plugin) override;
  void Apply(const EffectContext& context) override;

 private:
  // Each particle takes a random value between the two.
  template <class T>
  using Range = std::array<T, 2>;

  void ReadRate(ModelReader& in);
  void ReadRanges(ModelReader& in);
  void ReadStyle(ModelReader& in);

  float Rate(float speed, float previousSpeed) const;
  void Release(int count, Vector3 source, Vector3 movement, const CScene& scene) const;

  std::string textureName_;
  const CModelObject* object_ = nullptr;
  Vector3 source_;
  std::size_t slot_ = 0;

  // Particles a frame, and what a metre a frame of speed, or of its change, adds to them.
  float minRate_ = 0, maxRate_ = 0;
  float perSpeed_ = 0, perAcceleration_ = 0, perDeceleration_ = 0;

  Range<float> lifetime_{};    // Seconds.
  Range<Vector3> velocity_{};  // Metres a frame, in the object's axes.
  Range<float> initialRadius_{}, finalRadius_{};
  Range<Color> color_{};
  std::shared_ptr<ParticleStyle> style_ = std::make_shared<ParticleStyle>();
};

}  // namespace maravel
