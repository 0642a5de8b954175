// The two conditional statements, which may hold attributes or effects:
//
//   ApplySwitch "Door" { Case 1, 2: ...  Default: ... }
//   If "_NIGHT" { ... } Else { ... }
#pragma once

#include <algorithm>

#include "foundation/data/language.h"
#include "plugin/model_reader.h"
#include "plugin/switches/switch_expr.h"

namespace maravel {

// `Body` is CAttributeCase or CEffectCase. An If is a switch whose one Case, for 0, is the Else body, and
// whose Default is the first body.
template <class Body>
class CApplySwitch {
 public:
  // Nothing when neither statement stands at the cursor.
  static std::optional<CApplySwitch> Parse(ModelReader& in) {
    if (auto expression = TryHead(in, "ApplySwitch")) return ParseCases(in, std::move(*expression));
    if (auto expression = TryHead(in, "If")) return ParseIfElse(in, std::move(*expression));
    return std::nullopt;
  }

  unsigned Kind() const {
    unsigned kinds = default_.Kind();
    for (const Case& each : cases_) kinds |= each.body.Kind();
    return kinds;
  }

  template <class Action>
  void ForEach(Action action) {
    for (Case& each : cases_) action(each.body);
    action(default_);
  }

  // Every Case that lists the value, in file order; the Default when none does.
  template <class Action>
  void ForEachActive(Action action) const {
    const int value = expression_.Evaluate();
    bool matched = false;
    for (const Case& each : cases_) {
      if (std::ranges::find(each.values, value) == each.values.end()) continue;
      action(each.body);
      matched = true;
    }
    if (!matched) action(default_);
  }

 private:
  struct Case {
    std::vector<int> values;
    Body body{};
  };

  explicit CApplySwitch(CSwitchExpr expression) : expression_(std::move(expression)) {}

  // `keyword expression {`
  static std::optional<CSwitchExpr> TryHead(ModelReader& in, std::string_view keyword) {
    const char* const statement = in.Cursor();
    if (!in.TryKeyword(keyword)) return std::nullopt;
    std::optional<CSwitchExpr> expression = ParseSwitchExpr(in);
    if (!expression) throw CSynErr(in.Cursor(), LanguageTexts.InvalidExpression);
    if (in.TrySymbol('{')) return expression;
    in.Seek(statement);
    return std::nullopt;
  }

  static CApplySwitch ParseCases(ModelReader& in, CSwitchExpr expression) {
    const ModelReader::Nested nested(in);
    CApplySwitch statement(std::move(expression));
    while (in.TryKeyword("Case")) {
      Case& added = statement.cases_.emplace_back();
      do {
        added.values.push_back(in.Value<int>());
      } while (in.TrySymbol(','));
      in.Symbol(':');
      added.body.ParseBody(in);
    }
    if (in.TryKeyword("Default")) {
      in.Symbol(':');
      statement.default_.ParseBody(in);
    }
    in.End();
    return statement;
  }

  static CApplySwitch ParseIfElse(ModelReader& in, CSwitchExpr expression) {
    const ModelReader::Nested nested(in);
    CApplySwitch statement(std::move(expression));
    statement.default_.ParseBody(in);
    in.End();
    statement.cases_.push_back({.values = {0}});
    if (in.TryBegin("Else")) {
      statement.cases_.back().body.ParseBody(in);
      in.End();
    }
    return statement;
  }

  CSwitchExpr expression_;
  std::vector<Case> cases_;
  Body default_;
};

}  // namespace maravel
