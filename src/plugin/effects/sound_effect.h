// The SoundEffect block: a sound that comes from a point of an object for as long as its statement is
// reached when the instance is drawn.
#pragma once

#include <memory>
#include <string>

#include "platform/math/vector.h"
#include "platform/system/files.h"
#include "plugin/effect_cmd.h"

namespace maravel {

class CModelObject;
class CSoundEffectState;
class ModelReader;

class CSoundEffect final : public CEffectCmd {
 public:
  // Null when no SoundEffect block stands at the cursor.
  static std::unique_ptr<CEffectCmd> Parse(ModelReader& in);

  void Prepare(const CModelPlugin& plugin) override;
  void Apply(const EffectContext& context) override;

  // Gives a new state its voice of the file.
  void Load(CSoundEffectState& state) const;

  // In the world, for the instance at hand.
  Vector3 Position() const;
  bool Loops() const { return loop_; }

 private:
  std::string fileName_;
  Path file_;
  const CModelObject* object_ = nullptr;
  Vector3 source_;
  int volume_ = 0;  // Hundredths of a decibel.
  bool loop_ = true;
  std::size_t slot_ = 0;
};

}  // namespace maravel
