// The condition of an ApplySwitch or If: a C-like expression over switches and 32-bit integers. It has no
// side effects and cannot fail, so it is compiled to postfix steps that run straight through.
#pragma once

#include <optional>
#include <vector>

namespace maravel {

class ModelReader;

class CSwitchExpr {
 public:
  int Evaluate() const {
    // Most conditions are one switch.
    return steps_.size() == 1 && steps_[0].source ? *steps_[0].source : Run();
  }

 private:
  friend class SwitchExprParser;

  enum class Operation : int;

  struct Step {
    Operation operation;
    int constant = 0;
    const int* source = nullptr;  // A switch's value.
  };

  int Run() const;

  std::vector<Step> steps_;
};

// Nothing, and nothing is consumed, when no operand stands at the cursor.
std::optional<CSwitchExpr> ParseSwitchExpr(ModelReader& in);

}  // namespace maravel
