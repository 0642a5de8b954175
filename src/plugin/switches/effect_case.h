// A list of effect statements: a plugin's whole effect program, or one case of an ApplySwitch or If.
#pragma once

#include <memory>
#include <vector>

#include "plugin/effect_cmd.h"

namespace maravel {

class ModelReader;

class CEffectCase {
 public:
  // Reads statements for as long as there are any.
  void ParseBody(ModelReader& in);

  EffectKinds Kind() const { return kinds_; }

  void Prepare(const CModelPlugin& plugin);
  void Apply(const EffectContext& context) const;

 private:
  struct Statement {
    EffectKinds kinds;
    std::unique_ptr<CEffectCmd> command;
  };

  std::vector<Statement> statements_;
  EffectKinds kinds_ = 0;
};

}  // namespace maravel
