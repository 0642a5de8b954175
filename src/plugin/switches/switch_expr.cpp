/*
 * Compiles an integer expression over switches into a list of steps and runs it on a small stack.
 * The parser descends from ParseConditional through ParseBinary to ParseUnary and the operands,
 * and emits an operator after its operands, so 1 + 2 * 3 becomes 1, 2, 3, Multiply, Add. A Switch
 * step holds the address of a value, not the value itself. Run therefore sees later changes
 * without new parsing, and that value must stay where it is for as long as the expression is used.
 */
#include "plugin/switches/switch_expr.h"

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/data/language.h"
#include "plugin/model_plugin.h"
#include "plugin/model_reader.h"
#include "plugin/switches/system_switches.h"

namespace maravel {

// clang-format off
enum class CSwitchExpr::Operation : int {
  // Constant and Switch add a value, Keep to Complement work on the top one, Multiply to Or turn
  // two into one, and Choose turns three into one.
  Constant, Switch,
  Keep, Negate, Not, Complement,
  Multiply, Divide, Remainder, Add, Subtract, ShiftLeft, ShiftRight,
  Less, Greater, LessOrEqual, GreaterOrEqual, Equal, NotEqual,
  BitAnd, BitXor, BitOr, And, Or,
  Choose,
};
// clang-format on

namespace {

// Operands that can be waiting for their operator at one time.
constexpr int kStackSize = 1024;

// Operands are widened, so that nothing overflows, and results are cut back to 32 bits.
using Wide = std::int64_t;

}  // namespace

// The newest value is in top, the older ones in the array. For 2 - 3 the first push stores the
// initial 0 and the second stores 2, which Subtract pops to get -1. The array is not
// bounds-checked here; Emit has limited the depth during parsing.
int CSwitchExpr::Run() const {
  using enum Operation;
  std::array<int, kStackSize> stack;
  int* waiting = stack.data();
  Wide top = 0;
  const auto push = [&](int value) { *waiting++ = static_cast<int>(std::exchange(top, value)); };
  const auto pop = [&]() -> Wide { return *--waiting; };

  for (const Step& step : steps_) {
    // clang-format off
    switch (step.operation) {
      case Constant:       push(step.constant); break;
      case Switch:         push(*step.source); break;
      case Keep:           break;
      case Negate:         top = -top; break;
      case Not:            top = !top; break;
      case Complement:     top = ~top; break;
      case Multiply:       top = pop() * top; break;
      // The left operand is popped before the test, so a division by zero gives 0 and still leaves
      // the stack balanced.
      case Divide:         { const Wide left = pop(); top = top ? left / top : 0; break; }
      case Remainder:      { const Wide left = pop(); top = top ? left % top : 0; break; }
      case Add:            top = pop() + top; break;
      case Subtract:       top = pop() - top; break;
      // The count uses its low five bits: 1 << 33 shifts by 1 and gives 2.
      case ShiftLeft:      top = pop() << (top & 31); break;
      case ShiftRight:     top = pop() >> (top & 31); break;
      case Less:           top = pop() < top; break;
      case Greater:        top = pop() > top; break;
      case LessOrEqual:    top = pop() <= top; break;
      case GreaterOrEqual: top = pop() >= top; break;
      case Equal:          top = pop() == top; break;
      case NotEqual:       top = pop() != top; break;
      case BitAnd:         top = pop() & top; break;
      case BitXor:         top = pop() ^ top; break;
      case BitOr:          top = pop() | top; break;
      // The pop has to stand on the left: after top, short-circuiting could skip it and leave a
      // value on the stack.
      case And:            top = pop() && top; break;
      case Or:             top = pop() || top; break;
      // For 1 ? 5 : 9 top is 9, the first pop gives 5 and the second the condition 1, so the
      // result is 5. Both branches have been computed by then.
      case Choose:         { const Wide chosen = pop(); top = pop() ? chosen : top; break; }
    }
    // clang-format on
    top = static_cast<int>(top);
  }
  return static_cast<int>(top);
}

// Each Parse function appends the steps of one operand, or returns false having consumed nothing.
class SwitchExprParser {
 public:
  explicit SwitchExprParser(ModelReader& in) : in_(in) {}

  std::optional<CSwitchExpr> Parse() {
    if (!ParseConditional()) return std::nullopt;
    return std::move(expression_);
  }

 private:
  using Operation = CSwitchExpr::Operation;
  using enum Operation;

  struct Operator {
    std::string_view symbol;
    Operation operation;
    int precedence = 0;
  };

  // An operator comes before those that it begins with.
  static constexpr Operator kBinary[] = {
      {"||", Or, 1},         {"&&", And, 2},         {"|", BitOr, 3},           {"^", BitXor, 4},
      {"&", BitAnd, 5},      {"==", Equal, 6},       {"!=", NotEqual, 6},       {"<<", ShiftLeft, 8},
      {">>", ShiftRight, 8}, {"<=", LessOrEqual, 7}, {">=", GreaterOrEqual, 7}, {"<", Less, 7},
      {">", Greater, 7},     {"+", Add, 9},          {"-", Subtract, 9},        {"*", Multiply, 10},
      {"/", Divide, 10},     {"%", Remainder, 10}};
  static constexpr Operator kUnary[] = {
      {"+", Keep, 0}, {"-", Negate, 0}, {"!", Not, 0}, {"~", Complement, 0}};

  bool ParseConditional() {
    const ModelReader::Nested nested(in_);
    if (!ParseBinary(1)) return false;
    if (!in_.TrySymbol('?')) return true;
    if (!ParseConditional()) in_.Fail();
    in_.Symbol(':');
    // The last branch is again a conditional, so a ? b : c ? d : e groups as a ? b : (c ? d : e).
    if (!ParseConditional()) in_.Fail();
    Emit({Choose}, 3);
    return true;
  }

  bool ParseBinary(int lowestPrecedence) {
    if (!ParseUnary()) return false;
    for (;;) {
      const char* const position = in_.Cursor();
      const Operator* const binary = TryOperator(kBinary, lowestPrecedence);
      if (!binary) return true;
      // The right side takes only operators that bind tighter, which groups equals from the left:
      // in 7 - 2 - 1 it reads 2 and leaves the second minus to this loop, giving 4 and not 6.
      if (!ParseBinary(binary->precedence + 1)) throw CSynErr(position);
      Emit({binary->operation}, 2);
    }
  }

  bool ParseUnary() {
    const char* const position = in_.Cursor();
    const Operator* const unary = TryOperator(kUnary, 0);
    if (!unary) return ParseSwitchRef() || ParseIntLiteral() || ParseBrackets();
    const ModelReader::Nested nested(in_);
    if (!ParseUnary()) throw CSynErr(position);
    Emit({unary->operation}, 1);
    return true;
  }

  bool ParseSwitchRef() {
    const char* const position = in_.Cursor();
    std::string name;
    if (!in_.TryValue(name)) return false;
    const int* const source = FindValue(name);
    if (!source) FailOnName(position, LanguageTexts.UndefinedSwitch, name);
    Emit({.operation = Switch, .source = source}, 0);
    return true;
  }

  bool ParseIntLiteral() {
    int constant = 0;
    if (!in_.TryValue(constant)) return false;
    Emit({.operation = Constant, .constant = constant}, 0);
    return true;
  }

  bool ParseBrackets() {
    const char* const position = in_.Cursor();
    if (!in_.TrySymbol('(')) return false;
    if (!ParseConditional()) throw CSynErr(position);
    in_.Symbol(')');
    return true;
  }

  const Operator* TryOperator(std::span<const Operator> operators, int lowestPrecedence) {
    const char* const text = in_.Cursor();
    const auto found = std::ranges::find_if(operators, [text](const Operator& candidate) {
      return text[0] == candidate.symbol[0] &&
             (candidate.symbol.size() == 1 || text[1] == candidate.symbol[1]);
    });
    // A looser operator is left at the cursor for an outer ParseBinary to take.
    if (found == operators.end() || found->precedence < lowestPrecedence) return nullptr;
    in_.Seek(SkipBlank(text + found->symbol.size()));
    return &*found;
  }

  const int* FindValue(std::string_view name) const {
    if (const auto system = FindSystemSwitch(name)) return &SystemSwitches[*system];
    const CSwitchDef* const own = in_.plugin.FindSwitch(name);
    return own ? &own->value : nullptr;
  }

  void Emit(CSwitchExpr::Step step, int operands) {
    // Follows the depth that Run will reach: 1 + 2 goes 1, 2, 1. The limit is exact, since Run
    // fills one array slot per waiting operand, counting the initial 0 but not top.
    stackDepth_ += 1 - operands;
    if (stackDepth_ > kStackSize) in_.Fail();
    expression_.steps_.push_back(step);
  }

  ModelReader& in_;
  CSwitchExpr expression_;
  int stackDepth_ = 0;
};

std::optional<CSwitchExpr> ParseSwitchExpr(ModelReader& in) { return SwitchExprParser(in).Parse(); }

}  // namespace maravel
