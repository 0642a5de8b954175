// A statement of a model plugin's effect program. The program runs for each instance twice over: once a
// simulation step, and once whenever the instance is drawn. A statement acts in one of the two.
#pragma once

namespace maravel {

class CModelPlugin;
class CScene;
class ModelInstance;

using EffectKinds = unsigned;
inline constexpr EffectKinds kDrawEffect = 1;  // Headlights and sounds.
inline constexpr EffectKinds kParticleEffect = 2;
inline constexpr EffectKinds kRailLinkEffect = 4;

enum class EffectPhase { Draw, Update };

constexpr EffectKinds GetEffectPhaseMask(EffectPhase phase) {
  return phase == EffectPhase::Update ? kParticleEffect | kRailLinkEffect : kDrawEffect;
}

struct EffectContext {
  EffectPhase phase = EffectPhase::Draw;
  ModelInstance* instance = nullptr;  // Null in a preview. Its state lists match the plugin's counts.
  CScene* scene = nullptr;            // The instance's, if it has one.
};

class CEffectCmd {
 public:
  virtual ~CEffectCmd() = default;

  virtual EffectKinds Kind() const { return kDrawEffect; }

  // Once, when the plugin's resources are loaded.
  virtual void Prepare(const CModelPlugin& /*plugin*/) {}

  // Only in the phase of its kind, and while its case is active.
  virtual void Apply(const EffectContext& context) = 0;
};

}  // namespace maravel
