/*
 * Reads effect statements and runs those that act in the current phase. A nested ApplySwitch or If
 * is wrapped as one command; Prepare reaches all its bodies, but Apply reaches the selected ones
 * alone.
 */
#include "plugin/switches/effect_case.h"

#include "plugin/effects/effect_factory.h"
#include "plugin/switches/apply_switch.h"

namespace maravel {
namespace {

class CApplySwitchEffect final : public CEffectCmd {
 public:
  explicit CApplySwitchEffect(CApplySwitch<CEffectCase> cases) : cases_(std::move(cases)) {}

  EffectKinds Kind() const override { return cases_.Kind(); }

  void Prepare(const CModelPlugin& plugin) override {
    cases_.ForEach([&](CEffectCase& body) { body.Prepare(plugin); });
  }
  void Apply(const EffectContext& context) override {
    cases_.ForEachActive([&](const CEffectCase& body) { body.Apply(context); });
  }

 private:
  CApplySwitch<CEffectCase> cases_;
};

std::unique_ptr<CEffectCmd> ParseStatement(ModelReader& in) {
  if (auto command = ParseEffect(in)) return command;
  auto cases = CApplySwitch<CEffectCase>::Parse(in);
  return cases ? std::make_unique<CApplySwitchEffect>(std::move(*cases)) : nullptr;
}

}  // namespace

void CEffectCase::ParseBody(ModelReader& in) {
  while (auto command = ParseStatement(in)) {
    const EffectKinds kinds = command->Kind();
    kinds_ |= kinds;
    statements_.push_back({kinds, std::move(command)});
  }
}

void CEffectCase::Prepare(const CModelPlugin& plugin) {
  for (const Statement& statement : statements_) statement.command->Prepare(plugin);
}

void CEffectCase::Apply(const EffectContext& context) const {
  const EffectKinds acting = GetEffectPhaseMask(context.phase);
  for (const Statement& statement : statements_) {
    // One shared bit is enough: kinds 5 run under mask 4 but not under mask 2. A nested switch
    // carries the kinds of all its bodies, so it may be entered when the selected body has nothing
    // for this phase; that body then filters its own statements again.
    if (statement.kinds & acting) statement.command->Apply(context);
  }
}

}  // namespace maravel
