/*
 * Follows switches from their definitions through expressions and conditional statements to the
 * model instance, and on to the two lists in which a user changes them. Expression tests parse
 * text against a loaded plugin and evaluate it at once. Panel tests select a row and then call the
 * update, which notices the selection and either applies the change or, when SwitchChangeSender is
 * set, sends it. System switches and the static switch registry are global, so the order of
 * setting, updating and reading matters.
 */
#include <gmock/gmock.h>

#include <climits>

#include "foundation/core/scoped_value.h"
#include "foundation/data/language.h"
#include "foundation/draw/view.h"
#include "plugin/model_reader.h"
#include "plugin/switches/static_switches.h"
#include "plugin/switches/switch_expr.h"
#include "plugin/switches/system_switches.h"
#include "plugin/world.h"
#include "support/interface.h"
#include "support/model_rig.h"
#include "support/observers.h"
#include "ui/list_view.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::Pair;

// "Paint" gets index 0 and "Lamp" index 1, and the tests rely on these numbers. Only "Paint"
// belongs to a group, so only its changes are shared with other cars.
constexpr const char* kSwitches = R"(
  DefineSwitch "Paint"{ GroupCommon = "livery"; Entry = "Red"; Entry = "Green"; Entry = "Blue"; }
  DefineSwitch "Lamp"{ Entry = "Off"; Entry = "On"; }
)";

std::string Repeat(std::string_view text, int count) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

std::string Named(const std::string& text, std::string_view name) { return Format("%s: \"%s\"", text, name); }

struct SwitchTest : testing::Test {
  // The text has to be used up as well: a parser that stopped early could still return the right
  // value.
  int Evaluate(const std::string& text) {
    ModelReader in(DataReader(text.c_str()), plugin);
    const int value = ParseSwitchExpr(in).value().Evaluate();
    EXPECT_TRUE(in.AtEnd()) << text;
    return value;
  }

  ModelRig rig;
  // Initialised from rig, which therefore has to be declared above it. Later calls of rig.Load
  // leave this plugin usable.
  TestModelPlugin& plugin = rig.Load(kSwitches);
};

TEST_F(SwitchTest, ExpressionsFollowC) {
// The same tokens go to the compiler and, as a string, to the parser, so no expected value is
// written by hand. The spacing reaches the parser too, which is why formatting is switched off,
// and the warning is silenced because missing parentheses are the point.
#define SAME_AS_C(expression) EXPECT_EQ(Evaluate(#expression), expression) << #expression
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wparentheses"
  // clang-format off
  SAME_AS_C(1 + 2 * 3 - 4 - 5);
  SAME_AS_C((1 + 2) * -3);
  SAME_AS_C(100 / 7 / 2 % 4);
  // Division truncates toward zero and the remainder takes the sign of the left side: -3 * 10 + -1
  // is -31.
  SAME_AS_C(-7 / 2 * 10 + -7 % 2);
  // Addition binds tighter than a shift, and shifts go from left to right: 1 << 3 >> 1 is 4.
  SAME_AS_C(1 << 2 + 1 >> 1);
  SAME_AS_C(-8>>1);
  SAME_AS_C(3 < 1 << 2);
  SAME_AS_C(2 > 1 == 1);
  SAME_AS_C((2<=2) + (3>=4) * 2 + (-1<0) * 4 + (1!=2) * 8);
  // Equality binds tighter than &, so this is 6 & 1, which is 0.
  SAME_AS_C(6 & 3 == 3);
  SAME_AS_C(5 | 6 ^ 3 & 10);
  SAME_AS_C(1 || 0 && 0);
  SAME_AS_C((0 && 1 | 1) + (4 && 2) * 2);
  SAME_AS_C(1 ? 2 : 0 ? 4 : 5);
  SAME_AS_C(0 ? 2 : 0 ? 4 : 5);
  // The inner choice sits between ? and : without parentheses; it gives 7, and the whole 17.
  SAME_AS_C(10 + (1 ? 0 ? 6 : 7 : 8));
  // The space in "- -3" keeps C from reading a decrement. The sum is 0 + -1 * 3 + 1, which is -2.
  SAME_AS_C(!5 + ~0 * - -3 + +1);
  // clang-format on
#pragma GCC diagnostic pop
}

TEST_F(SwitchTest, ExpressionsNeverFail) {
  plugin.SetSwitchValues(std::vector{INT_MIN, 7});
  SystemSwitches[SystemSwitch::Night] = 1;
  SystemSwitches[SystemSwitch::Second] = 59;
  // Values are written out here because C++ leaves several of these cases undefined. Division by
  // zero gives 0, a shift by 33 counts as a shift by 1, and arithmetic wraps at 32 bits, so
  // INT_MIN - 1 is INT_MAX. The long sum must not be limited by the bound on nesting, and a
  // hundred brackets are still accepted.
  const std::pair<std::string, int> cases[] = {
      {"7 / 0 + 7 % 0", 0},
      {"1 << 33", 2},
      {"5.9", 5},
      {R"("Paint" / -1)", INT_MIN},
      {R"("Paint" % -1)", 0},
      {R"(-"Paint" < 0)", 1},
      {R"("Paint" - 1)", INT_MAX},
      {"65536 * 65536 == 0", 1},
      {R"("_NIGHT" /* lamps */ ? "Lamp" + "_SECOND" : 0)", 66},
      {"0" + Repeat("+1", 200'000), 200'000},
      {Repeat("1+(", 100) + "1" + Repeat(")", 100), 101},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(Evaluate(text), value) << text.substr(0, 60);
}

TEST_F(SwitchTest, FaultsAreReportedWhereTheyStand) {
  const std::string& syntax = LanguageTexts.SyntaxError;
  // Each row holds the text, the place where the report must begin to quote it, and the end of the
  // message. Names are matched with their case, so "_night" is unknown although "_NIGHT" exists.
  // The repeated rows nest 100,000 deep and must end in an ordinary syntax error, not in an
  // exhausted stack.
  const struct {
    std::string body, at, message;
  } cases[] = {
      {R"(DefineSwitch "_NIGHT"{})", "DefineSwitch", Named(LanguageTexts.ReservedSwitchName, "_NIGHT")},
      {R"(DefineSwitch "A"{ } DefineSwitch "A"{})", R"(DefineSwitch "A"{})",
       Named(LanguageTexts.OverlappedSwitchName, "A")},
      {R"(DefineSwitch "A"{ Entry = "x"; GroupCommon = "g"; })", "GroupCommon",
       syntax + ": } is expected here; GroupCommon stands in its place"},
      {R"(If 1 + "_night" {})", R"("_night")", Named(LanguageTexts.UndefinedSwitch, "_night")},
      {"If {}", "{}", LanguageTexts.InvalidExpression},
      {"If 1 + 2 * {}", "* {}", syntax},
      {"If ~{}", "~{}", syntax},
      {"If (){}", "(){}", syntax},
      {"If (1 {}", "{}", syntax},
      {"If 1 ? 2 {}", "{}", syntax},
      {"If 1 = 1 {}", "If 1 = 1", syntax},
      {"If 1 {} Else { x }", "x }", syntax + ": } is expected here; x stands in its place"},
      {"ApplySwitch 1 { Case 1, : }", ": }", syntax},
      {"ApplySwitch 1 { Case 1 }", "}", syntax},
      {"ApplySwitch 1 { Default }", "}", syntax},
      {"ApplySwitch 1 { Default: Case 1: }", "Case 1",
       syntax + ": } is expected here; Case stands in its place"},
      {"If " + Repeat("(", 100'000), "(", syntax},
      {"If " + Repeat("!", 100'000) + "1{}", "!", syntax},
      {"If " + Repeat("1?1:", 100'000) + "1{}", "1", syntax},
      {Repeat("If 1{", 100'000), "1{", syntax},
  };
  for (const auto& [body, at, message] : cases) {
    // The quotation follows a line of dashes, so "-\n" pins its very first character; finding the
    // text further along would not do.
    EXPECT_THAT(rig.ErrorOf(body), testing::AllOf(testing::HasSubstr("-\n" + at), EndsWith(message)))
        << body.substr(0, 60);
  }
}

TEST_F(SwitchTest, EveryMatchingCaseAppliesButTheFirstModelWins) {
  // Each branch adds a different power of ten, or twice one, so the sum shows which branches ran.
  const auto move = [](int x) { return "StaticMove{ Displacement = (" + std::to_string(x) + ", 0, 0); }"; };
  TestModelPlugin& model =
      rig.Load(kSwitches + BoxObject("A", "ApplySwitch \"Paint\" { Case 1, 2: ChangeModel = \"Box.x\", 2;" +
                                              move(1) + "Case 2, -3: ChangeModel = \"Box.x\", 3;" + move(10) +
                                              "Default:" + move(100) + "} If \"Paint\" {" + move(1000) +
                                              "} Else {" + move(2000) + "}"));
  TestInstance instance(model);
  // Paint 2 matches both cases: 1 + 10 + 1000 is 1011, and the model of the first, at scale 2,
  // stays. Paint 0 takes Default and Else, 100 + 2000. The values -3 and 4 have no entry but are
  // compared like the others.
  const struct {
    int paint;
    float x, scale;
  } cases[] = {{0, 2100, 1}, {1, 1001, 2}, {2, 1011, 2}, {-3, 1010, 3}, {4, 1100, 1}};
  for (const auto [paint, x, scale] : cases) {
    instance.SetSwitch(0, paint);
    model.Step(&instance);
    EXPECT_FLOAT_EQ(instance.state.frames[0].GetTranslation().x, x) << paint;
    EXPECT_EQ(instance.state.frames[0].GetScale(), scale) << paint;
  }
}

TEST_F(SwitchTest, SystemSwitchesFollowTheClockAndTheCamera) {
  SystemSwitches[SystemSwitch::Stopping] = SystemSwitches[SystemSwitch::Night] = 1;
  // Clears _STOPPING but leaves _NIGHT as it was set.
  UpdateClockSwitches();
  EXPECT_EQ(Evaluate(R"("_STOPPING" == 0 && "_NIGHT" && "_YEAR" * "_MONTH" * "_DAY" == 1 && !"_HOUR")"), 1);

  const ScopedValue clock(CurrentClock, {7, 6, 5, 4, 3, 2, 1});
  UpdateClockSwitches();
  // The clock's fields hold 7 down to 1 in the order of the names, so two that were swapped would
  // show.
  int expected = 7;
  for (const std::string name : {"YEAR", "MONTH", "DAY", "DAYOFWEEK", "HOUR", "MINUTE", "SECOND"}) {
    EXPECT_EQ(Evaluate("\"_" + name + "\""), expected--);
  }

  LookAt({1, 2, 3}, {5, 0, 0}, kAxisY);
  const ScopedValue zoom(CameraZoomRatio, 0.26f);
  // The camera is 10 away, by 6 and 8 along two axes; times the zoom of 0.26 that is 2.6, which
  // rounds to 3.
  ComputeCameraDistanceSwitch({7, 10, 3});
  EXPECT_EQ(Evaluate(R"("_CAMDIST")"), 3);
}

TEST_F(SwitchTest, ValuesAreFittedToTheDefinitions) {
  std::vector values(5, 9);
  EXPECT_TRUE(plugin.SetSwitchValues(std::vector{1, 1}));
  // The missing second value becomes 0, although it was 1 before. The 3 lies past the last entry
  // of "Paint": it is kept, but has no entry text.
  EXPECT_FALSE(plugin.SetSwitchValues(std::vector{3}));
  plugin.GetSwitchValues(values);
  EXPECT_THAT(values, ElementsAre(3, 0));
  EXPECT_EQ(plugin.GetSwitchDef(0)->GetCurrentEntry(), "");
  EXPECT_EQ(plugin.GetSwitchDef(2), nullptr);

  TestModelPlugin& other = rig.Load(R"(DefineSwitch "A"{} DefineSwitch "B"{ GroupCommon = "livery"; })");
  TestInstance source(plugin), target(other);
  source.state.switchValues = {2, 1};
  target.state.switchValues.clear();  // As from a layout that was saved before the plugin had switches.
  // Switches are matched by group, not by name or position: "B" takes the 2 of "Paint", while "A"
  // is filled in with 0.
  other.CopyGroupCommonSwitches(target, source);
  EXPECT_THAT(target.state.switchValues, ElementsAre(0, 2));
}

// A plugin may define many thousands of switches, and each is looked up by name as it is defined and
// wherever it is used.
TEST_F(SwitchTest, FindsEachOfManyDefinitionsByItsName) {
  constexpr int kCount = 100'000;
  std::string definitions;
  for (int i = 0; i < kCount; ++i) definitions += Format("DefineSwitch \"S%d\"{ Entry = \"x\"; }\n", i);
  TestModelPlugin& many = rig.Load(definitions);
  for (const int i : {0, kCount / 2, kCount - 1}) {
    ASSERT_NE(many.FindSwitch(Format("S%d", i)), nullptr) << i;
    EXPECT_EQ(many.FindSwitch(Format("S%d", i))->id, i);
  }
  // Every name begins with "S", so a lookup that accepted a prefix would find something here.
  EXPECT_EQ(many.FindSwitch("S"), nullptr);
}

struct SwitchPanelTest : SwitchTest {
  struct Car : TestInstance {
    using TestInstance::TestInstance;
    // Records the change instead of passing it on, so that a test can count what was shared.
    void ShareSwitchWithGroup(const CSwitchDef& definition, int value) override {
      shared.emplace_back(definition.name, value);
    }
    std::vector<std::pair<std::string, int>> shared;
  };

  SwitchPanelTest() {
    switches.Create(0, 0, 200, 100, &screen.root, {"Switch", "Entry"});
    options.Create(0, 100, 200, 100, &screen.root, {"Entry"});
    // The registry outlives a test. Emptied first, it gives the car's two switches the ids 0 and
    // 1, which the tests use as they stand.
    ClearStaticSwitches();
    RegisterStaticSwitches(*car);
    plugin.FillSwitchList(switches, options, car.get());
    Update();
  }

  void Update() { plugin.UpdateSwitchList(switches, options); }
  // Selecting only moves the list's selection; the change takes effect in the update that follows.
  void Choose(CListView& list, int row) {
    list.Select(row);
    Update();
  }

  InterfaceRig screen;
  CListView switches, options;
  // Held by pointer so that a test can destroy the car while the lists are still filled from it.
  std::unique_ptr<Car> car = std::make_unique<Car>(plugin);
};

TEST_F(SwitchPanelTest, ChangesTheInstanceAndItsTrain) {
  Choose(options, 2);
  Choose(switches, 1);
  EXPECT_EQ(options.RowCount(), 2);
  Choose(options, 1);
  // With no row selected nothing is changed, and the update puts the selection back on the current
  // value.
  Choose(options, -1);
  EXPECT_EQ(options.GetSelected(), 1);
  EXPECT_THAT(car->state.switchValues, ElementsAre(2, 1));
  EXPECT_THAT(car->shared, ElementsAre(Pair("Paint", 2)));
  EXPECT_THAT(switches.GetItem(0)->columns, ElementsAre("Paint", "Blue"));

  plugin.FillSwitchList(switches, options, car.get());
  EXPECT_EQ(switches.GetSelected(), 1);

  // With the car gone, the panel still changes the plugin's own value, and an id registered for
  // that car must still be accepted.
  car.reset();
  Update();
  Choose(options, 0);
  EXPECT_EQ(plugin.GetSwitchDef(1)->value, 0);
  SetStaticSwitchOption(0, 1);
}

TEST_F(SwitchPanelTest, InASessionAChangeThatComesThroughAnotherCarIsNotUndone) {
  struct Neighbour : TestInstance {
    using TestInstance::TestInstance;
    void ShareSwitchWithGroup(const CSwitchDef& definition, int value) override {
      plugin->SetSwitchByName(*next, definition, value);
    }
    ModelInstance* next = nullptr;
  } neighbour(plugin);
  neighbour.next = car.get();
  RegisterStaticSwitches(neighbour);
  // The sender fails the test when called: the car's new value has to move the selection, not be
  // taken for a user's choice and sent on.
  const ScopedValue session(SwitchChangeSender, [](int, int value) { ADD_FAILURE() << value; });
  SetStaticSwitchOption(neighbour.state.staticSwitchIds[0], 2);
  Update();
  EXPECT_EQ(options.GetSelected(), 2);
}

TEST_F(SwitchPanelTest, InASessionAChangeIsSentOnceAndAppliedWhenItArrives) {
  std::vector<std::pair<int, int>> sent;
  const ScopedValue session(SwitchChangeSender, [&](int id, int value) { sent.emplace_back(id, value); });
  // Only sends. The car and its group stay as they are until the change comes back through
  // SetStaticSwitchOption, and the second update must not send it again.
  Choose(options, 1);
  Update();
  EXPECT_THAT(sent, ElementsAre(Pair(0, 1)));
  EXPECT_THAT(car->state.switchValues, ElementsAre(0, 0));
  EXPECT_TRUE(car->shared.empty());

  // The value that arrives wins over the local choice of 1, moves the selection and is not sent
  // back.
  SetStaticSwitchOption(0, 2);  // Another member was quicker.
  Update();
  Update();
  EXPECT_EQ(options.GetSelected(), 2);
  EXPECT_EQ(switches.GetItem(0)->columns[1], "Blue");
  EXPECT_THAT(car->shared, ElementsAre(Pair("Paint", 2)));
  EXPECT_EQ(sent.size(), 1u);

  EXPECT_EQ(FatalMessageOf([] { SetStaticSwitchOption(2, 0); }), "SetStaticSwitchOption switch_id error.");
}

}  // namespace
}  // namespace maravel
