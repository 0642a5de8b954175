// The Headlight block: a lamp on an object. While its instance is drawn it only queues a beam; the flares of
// all beams are drawn over the finished scene.
#pragma once

#include <memory>

#include "platform/math/vector.h"
#include "plugin/effect_cmd.h"

namespace maravel {

class CLensFlare;
class CModelObject;
class ModelReader;

class CHeadlight final : public CEffectCmd {
 public:
  // Null when no Headlight block stands at the cursor.
  static std::unique_ptr<CEffectCmd> Parse(ModelReader& in);

  void Prepare(const CModelPlugin& plugin) override;
  void Apply(const EffectContext& context) override;

 private:
  const CModelObject* object_ = nullptr;
  Vector3 source_, direction_;  // In the object's axes.
  float maxDistance_ = 0;
  std::shared_ptr<CLensFlare> flare_;  // Null when neither this nor an earlier headlight has one.
};

// Before a scene's models are drawn.
void ClearHeadlightBeams();

// After the transparent parts and the particles. Empties the queue.
void DrawHeadlightBeams();

}  // namespace maravel
