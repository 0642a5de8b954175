/*
 * Checks how layout text is loaded, refused, made do with and saved. Most tests replace pieces of
 * one sample text through ByHand, give the result to the fixture's builder, and then look at the
 * error or at the layout that came of it. A load also sets globals such as CurrentScene and
 * CurrentTrainGroup, which the tests read directly. The plugin lists are global too, so tests that
 * take plugins away first reload the builder with an empty text, and only then free and refill the
 * lists. The line numbers and addresses expected here are those of the sample files, which must
 * change together with them.
 */
#include "layout/layout_file.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "foundation/data/language.h"
#include "layout/frame_state.h"
#include "layout/scene/scene.h"
#include "layout/simulation_settings.h"
#include "layout/train/rail_blocks.h"
#include "layout/train/train_group.h"
#include "plugintypes/model/struct_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "support/files.h"
#include "support/layout_builder.h"
#include "support/observers.h"
#include "ui/modal_boxes.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using Edits = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// The layout that was written by hand, with the first occurrence of each text replaced.
std::string ByHand(Edits edits = {}) {
  std::string text = ReadFile(SourceDirectory() / "tests/fuzz/corpus/layout/by_hand.mv2").value();
  // The edits are made in order, each on the result of the one before. A text that is not found
  // gives npos, on which replace throws, so an edit that no longer matches the sample fails its
  // test instead of leaving the sample unchanged.
  for (const auto& [from, to] : edits) text.replace(text.find(from), from.size(), to);
  return text;
}

std::size_t Count(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

template <class T>
T* Object(std::uint32_t id) {
  // Gives null once the object with this id is gone, which the tests use to see that it was
  // deleted.
  return ResolveObjectId<T>(ObjectId{id});
}

class LayoutFileTest : public testing::Test {
 protected:
  // The queue is global, so a box that a failed save has put up would otherwise still be current
  // in the next test. The body runs before the builder is destroyed.
  ~LayoutFileTest() override { ClearModalQueue(); }

  // Empty when it loads.
  std::string ErrorOf(const std::string& text) {
    return builder.Reload(text).value_or(LayoutFault{}).parseError;
  }

  static std::string ShownMessage() {
    // The cast gives null both when no box is up and when the current one is of another kind, and
    // either way the text is empty.
    const auto* const box = dynamic_cast<CMessageBox*>(CurrentModalBox());
    return box ? box->Text() : "";
  }

  LayoutBuilder builder;
};

TEST_F(LayoutFileTest, LoadsATextWrittenByHand) {
  ASSERT_EQ(ErrorOf(ByHand()), "");
  const CLayout& layout = builder.Layout();
  EXPECT_EQ(layout.info.note, "a \"quoted\" word");

  // The load's one step has crossed midnight into a leap day.
  EXPECT_EQ(layout.FrameCounter(), 1);
  // The file's numbers count from zero. Date 3, 1, 27, 6 is February 28 of year 4, a Saturday, and
  // Time 23, 59, 59, 29 is the last of the thirty steps in the day's last second. One step
  // therefore carries through every field of the time, and SumDays goes from 1153 to 1154.
  EXPECT_EQ(layout.GetDateCaption(), "04/02/29 (Sun) 00:00");
  EXPECT_EQ(CurrentClock.sumDays, 1154);
  EXPECT_NEAR(Distance(WindVector, {0.075f, 0, 0.075f}), 0, 1e-6);
  EXPECT_EQ(CurrentSimulation.GetSpeedFactor(), 2);
  EXPECT_TRUE(ManualControlActive);

  EXPECT_EQ(CurrentScene->GetCaption(), "(2/2) Hill");
  EXPECT_EQ(CurrentCamera, &CurrentScene->Camera());
  EXPECT_EQ(CurrentCamera->dist, 80);
  EXPECT_EQ(layout.Scenes()[0]->Camera().dist, 200);
  EXPECT_EQ(layout.Warps().Warps().front().Connector(1).GetScene(), CurrentScene);
  ASSERT_EQ(CurrentTrainGroup, Object<CTrainGroup>(0x7F000001));
  EXPECT_TRUE(CurrentTrainGroup->Cars().at(0)->IsReversed());
  EXPECT_FALSE(GetRailBlockHolder("Single line"));

  CStation& halt = *layout.Scenes()[0]->Stations().at(0);
  EXPECT_EQ(halt.Platforms().at(0).GetLength(), 100);
  EXPECT_EQ(halt.Platforms().at(1).GetLength(), 0);
  EXPECT_EQ(halt.Timetable().Take(nullptr).GetLabel(),
            LanguageTexts.Return + " / " + LanguageTexts.Time + " 06:05:04");

  // The list whose group is a rail way is gone, and has not taken the default list's place.
  CPointInst& junction = Object<CRailConnector>(0xC002)->pointInst;
  // Take moves the list on, so the order of these calls matters: the two calls without a group
  // give different answers, first Left and then Random.
  EXPECT_EQ(junction.Take(CurrentTrainGroup).point, PointChoice::Right);
  EXPECT_EQ(junction.Take(nullptr).point, PointChoice::Left);
  EXPECT_EQ(junction.Take(nullptr).point, PointChoice::Random);

  EXPECT_THAT(Object<CStruct>(0x5801)->state.switchValues, ElementsAre(2, 1, 0, 1));
  EXPECT_THAT(Object<CStruct>(0x5802)->state.staticSwitchIds, ElementsAre(4));
}

TEST_F(LayoutFileTest, RefusesWhatItCannotRun) {
  // Each edit is tried alone on a fresh copy, so one refusal cannot hide another. Months and days
  // count from zero: month 12 is one past December, and with year 2, which is no leap year,
  // February ends at day 27, so 28 is refused.
  const std::pair<std::string_view, std::string_view> faults[] = {
      {"DatafileHeader", "Header"},
      {"= 2.13", "= 2.10"},  // Which had no Simulation block.
      {"Simulation{ ManualControl = yes; IgnoreAcceleration = no; }", ""},
      {"3, 1, 27, 6", "3, 12, 27, 6"},
      {"3, 1, 27, 6", "2, 1, 28, 6"},
      {"3, 1, 27, 6", "2147483647, 1, 27, 6"},
      {"3, 1, 27, 6", "3, 1, 27, -1"},
      {"23, 59, 59, 29", "23, 59, 59, 30"},
      {"TimeScale = 9", "TimeScale = 10"},
      {"SimulationSpeed = 2", "SimulationSpeed = -1"},
      {"EarthRotation = 1", "EarthRotation = 3"},
      {"EarthRevolution = 4", "EarthRevolution = 5"},
      {"Address = 00005801", "Address = 00005701"},
      {"Link1 = 0, 0, 0000C005", "Link1 = 0, 0, 00005801"},  // A house is no connector.
      {"SwitchOption = 2, 1, 0, 1", "SwitchOption = 2, 1, 0"},
      {"SwitchOption = 2, 1, 0, 1", "SwitchOption = 2, 1, 0, 1, 0"},
      {"FieldOfView = 1;", ""},
      {"StationList{}", ""},
      {"}\n/* Nothing here is read.", ""},
  };
  for (const auto& fault : faults)
    EXPECT_THAT(ErrorOf(ByHand({fault})), HasSubstr(LanguageTexts.SyntaxError)) << fault.second;

  // A save writes version 2.13, so 2.14 is newer than this program knows, and 1.99 has an error of
  // its own. Version 2.10 is refused above only for its Simulation block:
  // MakesDoWithWhatIsOldOrOdd loads it without one.
  EXPECT_THAT(ErrorOf(ByHand({{"= 2.13", "= 1.99"}})), HasSubstr(LanguageTexts.InvalidVersion + ": 1.99"));
  EXPECT_THAT(ErrorOf(ByHand({{"= 2.13", "= 2.14"}})),
              HasSubstr(LanguageTexts.UnsupportedVersion + ": 2.14"));
  EXPECT_THAT(ErrorOf(ByHand({{"= Layout", "= Config"}})), HasSubstr(LanguageTexts.InvalidDatafileType));
}

// A number that does not fit is named with its bounds, at its own line, whether it is too large to be read
// at all or only for what it counts.
TEST_F(LayoutFileTest, SaysWhichNumberIsOutOfRangeAndWhatItMayBe) {
  // A number that does not fit an int is reported with the bounds of int, and one that fits with
  // the bounds of its field. For SimulationSpeed, 2147483648 gets INT_MIN to INT_MAX, while 5 gets
  // 0 to 4.
  const auto bounds = [](std::string_view number, long long lowest, long long highest) {
    return Format("Syntax error: %s is out of range, which runs from %d to %d", number, lowest, highest);
  };
  const auto counts = [](int count, int found) {
    return Format("Syntax error: SwitchNum is %d, but SwitchOption holds %d values", count, found);
  };
  // No replacement here adds or removes a line break, so each line number is that of the sample as
  // it stands. The name Kestrel01 is part of two of the texts because the edit goes to the first
  // match, and SwitchNum alone would not say which object is meant.
  const struct {
    std::string_view from, to;
    int line;
    std::string message;
  } cases[] = {
      {"Time = 23,", "Time = 2147483647,", 7, bounds("2147483647", 0, 23)},
      {"59, 59, 29", "59, 59, 30", 7, bounds("30", 0, 29)},
      {"SimulationSpeed = 2", "SimulationSpeed = 2147483648", 9, bounds("2147483648", INT_MIN, INT_MAX)},
      {"SimulationSpeed = 2", "SimulationSpeed = 5", 9, bounds("5", 0, 4)},
      {"Date = 3,", "Date = -2147483649,", 6, bounds("-2147483649", INT_MIN, INT_MAX)},
      {"Date = 3, 1, 27,", "Date = 3, 1, 29,", 6, bounds("29", 0, 28)},  // A leap year.
      {"Date = 3, 1, 27,", "Date = 2, 1, 28,", 6, bounds("28", 0, 27)},
      {"Side = 0", "Side = 2147483647", 42, bounds("2147483647", 0, 1)},
      {"Link0 = 1, 0, 0000C001", "Link0 = 2147483647, -1, 0000C001", 76, bounds("2147483647", 0, 1)},
      {"\"Kestrel01\";\n\t\t\tSwitchNum = 0", "\"Kestrel01\";\n\t\t\tSwitchNum = 2147483647", 26,
       counts(2147483647, 0)},
      {"\"Kestrel01\";\n\t\t\tSwitchNum = 0", "\"Kestrel01\";\n\t\t\tSwitchNum = -1", 26, counts(-1, 0)},
      {"SwitchNum = 4;", "SwitchNum = 2147483647;", 153, counts(2147483647, 4)},
  };
  for (const auto& [from, to, line, message] : cases) {
    const std::string error = ErrorOf(ByHand({{from, to}}));
    EXPECT_THAT(error, HasSubstr(Format("\nLine %d\n", line))) << to;
    EXPECT_THAT(error, testing::EndsWith("\n" + message)) << to;
  }
}

TEST_F(LayoutFileTest, MakesDoWithWhatIsOldOrOdd) {
  // All these oddities go into one text, which must still load. The version goes down together
  // with the Simulation block, since 2.10 is refused with it.
  ASSERT_EQ(ErrorOf(ByHand({{"= 2.13", "= 2.10"},
                            {"Simulation{ ManualControl = yes; IgnoreAcceleration = no; }", ""},
                            {"RailBlockList{ RailBlock = \"Single line\", 0BADF00D; }", ""},
                            {"Count = 250; Time = 1000", "Count = 2147483647; Time = 0"},
                            {"CurrentScene = 00005C02", "CurrentScene = 00005801"},
                            {"\"House\"", "\"\""},
                            {"\"QP02\"", "\"\""},
                            {"SurfacePlugin = \"Default\"", "SurfacePlugin = \"\""},
                            {"\"Vessel\"", "\"NotInstalled\""}})),
            "");
  EXPECT_FALSE(CurrentSimulation.manualControl);
  EXPECT_NEAR(Distance(WindVector, {0, 0, 0.3f}), 0, 1e-6);
  // The address given for the current scene is that of a struct, so the first scene takes its
  // place.
  EXPECT_EQ(CurrentScene->name, "Valley");
  EXPECT_FALSE(CurrentScene->IntersectSurface({0, 10, 0}, -kAxisY));
  // Called only to see that picking gets past placed objects whose plugin names are empty.
  builder.Layout().PickPlacedModels(PickKind::Nearest, {}, {});
  // The struct now has a plugin that is not installed, but its name and its four switch values
  // must be saved as they were read.
  EXPECT_THAT(LayoutToText(builder.Layout()),
              testing::AllOf(HasSubstr("SwitchOption = 2, 1, 0, 1;"), HasSubstr("\"NotInstalled\""),
                             Not(HasSubstr("\"Vessel\""))));

  // The text is cut before its first scene and closed again, which leaves a layout without scenes,
  // and the loader must supply one. The warp has to go first, since its links name connectors that
  // lie in the scenes cut off.
  const std::string text =
      ByHand({{"Warp{ Address = 0000AA00; Link0 = 1, 0, 0000C003; Link1 = 0, 0, 0000C005; }", ""}});
  ASSERT_EQ(ErrorOf(text.substr(0, text.find("\tScene{")) + "}"), "");
  EXPECT_EQ(CurrentScene->GetCaption(), "(1/1) " + LanguageTexts.InitialScene);
}

// What the mouse could never set: the camera's input has limits that a file edited by hand need not keep.
TEST_F(LayoutFileTest, ACameraIsReadWithinWhatItsInputAllows) {
  for (const char* camera :
       {"Dist = 0; FieldOfView = 0; Focus = (1000000, 0, -1000000);",
        "Dist = -80; FieldOfView = -1; Focus = (-1000000, 0, 1000000);",
        "Dist = 1000000000000000000000000000000; FieldOfView = 100; Focus = (0, 0, 25);"}) {
    SCOPED_TRACE(camera);
    ASSERT_EQ(ErrorOf(ByHand({{"Dist = 80; FieldOfView = 1; Focus = (0, 0, 25);", camera}})), "");
    const CCamera& read = CurrentScene->Camera();
    // The bounds are slightly wider than the limits themselves, so that rounding in the conversion
    // to radians does not fail the test.
    EXPECT_GE(read.fieldOfView, 0.099f * kPi / 180);  // 0.1° to 179°, as the input allows
    EXPECT_LE(read.fieldOfView, 179.01f * kPi / 180);
    // Distances of 0 and -80 must both come out positive, as a camera at or behind its own focus
    // has no proper view.
    EXPECT_GT(read.dist, 0);
    EXPECT_LT(read.dist, 1e6f);
    Vector3 focus = read.focus;
    EXPECT_TRUE(CurrentScene->SurfacePlugin()->Contains(focus));
  }
}

TEST_F(LayoutFileTest, APlatformAndItsRailWaysAgree) {
  ASSERT_EQ(
      ErrorOf(ByHand({{"RailList = 0000A001", "RailList = 0000A002, 0000A002, 00001234, 0000A004, 0000AA00"},
                      {"OpenDoor = no, no;", "OpenDoor = no, no; RailList = 0000A001;"}})),
      "");
  CPlatform* const platform = Object<CPlatform>(0xF001);
  // The list names A002 twice, an address that holds nothing, a rail way of the other scene and a
  // warp, and of these only A002 remains, once. A001 is no longer in that list, but still belongs
  // to this platform and follows the listed ones. The other edit lists A001 a second time, and
  // must not give it to F002 as well.
  EXPECT_THAT(platform->RailWays(), ElementsAre(Object<CRailWay>(0xA002), Object<CRailWay>(0xA001)));
  EXPECT_EQ(Object<CRailWay>(0xA002)->platform, platform);
  EXPECT_THAT(Object<CPlatform>(0xF002)->RailWays(), testing::IsEmpty());
  EXPECT_FALSE(Object<CRailWay>(0xA004)->platform);  // It lies in the other scene.
}

TEST_F(LayoutFileTest, IdsOutliveASaveButNotTheirObjects) {
  ASSERT_EQ(ErrorOf(ByHand({{"Address = 00005801", "Address = 00000001"}})), "");
  // The file gets numbers of its own, so the group's id does not appear in it. The group in memory
  // keeps its id, and whatever refers to it by that id still finds it after a save.
  EXPECT_THAT(LayoutToText(builder.Layout()), Not(HasSubstr("7F000001")));
  EXPECT_EQ(CurrentTrainGroup->Id(), ObjectId{0x7F000001});

  builder.Layout().Scenes()[0]->DeleteStruct(Object<CStruct>(1));
  // The id must resolve to null now, not to the struct that has been deleted.
  EXPECT_FALSE(Object<CStruct>(1));
  ResetObjectIdCounter();
  CTrainGroup& added = builder.Layout().AddTrainGroup();
  EXPECT_EQ(NewObjectId(added), ObjectId{2});
  EXPECT_EQ(Object<CTrainGroup>(2), &added);
}

TEST_F(LayoutFileTest, WhateverIsTypedCanBeLoadedAgain) {
  // The note comes back changed in two places. The line break becomes a space, and a space is
  // added after the last backslash, which would otherwise stand directly before the closing quote.
  builder.Layout().info.note = "say \"hi\"\nC:\\";
  // No space may be added here, so the writer has to go through the text by characters and not by
  // bytes.
  CurrentScene->name = "\x95\x5C";  // One character, which ends in the byte of a backslash.
  // The camera's head is not a number here, and the saved text must still be one that the reader
  // accepts.
  CurrentScene->Camera().head = NAN;
  ASSERT_FALSE(builder.Reload());
  EXPECT_EQ(builder.Layout().info.note, "say \"hi\" C:\\ ");
  EXPECT_EQ(CurrentScene->name, "\x95\x5C");
}

TEST_F(LayoutFileTest, AFaultEndsTheProgramAndMissingPluginsAreListed) {
  const TemporaryProgramDirectory program;
  // Loads into a layout of its own, with a file name that the message must begin with. The result
  // is empty when nothing fatal happens.
  const auto fatalMessage = [&](const std::string& text) {
    CLayout layout(CLayout::Content::None);
    layout.fileName = "a.mv2";
    return FatalMessageOf([&] { LoadLayoutText(layout, text); });
  };
  const std::string renamed = fatalMessage(ByHand({{"SumDays", "Days"}}));
  EXPECT_THAT(renamed, testing::StartsWith("a.mv2 <Layout>"));
  EXPECT_THAT(renamed, testing::EndsWith(Format("%s: SumDays %s; Days %s", LanguageTexts.SyntaxError,
                                                LanguageTexts.ExpectedHere, LanguageTexts.StandsInItsPlace)));
  EXPECT_EQ(fatalMessage(ByHand({{"\"House\"", "\"Hut\""}})), "");  // The default stands in.
  EXPECT_FALSE(FileExists(program / "LackPlugin.txt"));

  // With no plugin installed, every name that the layout gives is listed, once whatever its case, and none
  // that it does not give.
  builder.Reload("");
  // The builder's layout is reloaded before this, since its objects point at plugins that the
  // lists own.
  FreePluginLists();
  const std::string message = fatalMessage(ByHand({{"\"Vessel\"", "\"Boat\""}}));
  EXPECT_THAT(message, testing::StartsWith(LanguageTexts.LackedPluginMessage + "\nEnv\\default\nLine\\"));
  EXPECT_THAT(message, testing::EndsWith("\n...\n" + LanguageTexts.LackedPluginListSaved));
  const std::string list = program.Read("LackPlugin.txt");
  // The message breaks off with dots, but the file holds the whole list. Names that differ only in
  // case count as one and keep one spelling, here Env\default, so Env\Default must not appear
  // beside it.
  EXPECT_THAT(list, HasSubstr("Station\\QP02\nStruct\\Boat\nStruct\\House\nSurface\\Default\n"));
  EXPECT_THAT(list, testing::AllOf(Not(HasSubstr("Vessel")), Not(HasSubstr("Env\\Default"))));
}

TEST_F(LayoutFileTest, APluginThatDoesNotLoadIsNotLostFromTheFile) {
  const TemporaryProgramDirectory program;
  // The directories are removed only after LoadAll, so the plugins are in the lists as installed,
  // and fail later, when a layout needs their files. Removing them before LoadAll would test a
  // missing plugin instead.
  const auto startWithout = [&](std::initializer_list<const char*> directories) {
    builder.Reload("");
    FreePluginLists();
    program.CopyStock();
    for (const PluginKind kind : kPluginKinds) PluginsOf(kind).LoadAll();
    for (const char* directory : directories) std::filesystem::remove_all(program / directory);
  };

  startWithout({"Struct/House", "Station/QP02", "Train/Kestrel01", "Surface/Default"});
  ASSERT_FALSE(builder.Reload(ByHand()));
  // The struct stays without a plugin, so the names checked next cannot come from one and must
  // have been kept from the file.
  EXPECT_FALSE(Object<CStruct>(0x5801)->plugin);
  EXPECT_THAT(LayoutToText(builder.Layout()),
              testing::AllOf(HasSubstr("\"House\""), HasSubstr("\"QP02\""), HasSubstr("\"Kestrel01\""),
                             HasSubstr("SurfacePlugin = \"Default\"")));

  // The first round has removed directories from the copy, so the second starts from an empty
  // root.
  std::filesystem::remove_all(program.Root());
  startWithout({"Pier/Basic_SingleConcrete"});
  // A pier that does not load is not left out as the house was: the whole load fails, and the
  // fault names it.
  EXPECT_THAT(builder.Reload(ByHand()).value().missingPlugins, ElementsAre("Pier\\Basic_SingleConcrete"));
}

// The sample names a plugin of every type that a layout names.
TEST_F(LayoutFileTest, ASessionRefusesEveryStandInThatAnOpenedFileAccepts) {
  const TemporaryProgramDirectory program;
  const std::string sample = ReadFile(DataDirectory() / "Layout/Sample.mv2").value();
  const auto renamed = [&](const std::string& kind, auto rename) {
    std::string text = sample;
    const std::string key = '\t' + kind + "Plugin = \"";
    std::size_t at = text.find(key) + key.size();
    while (text[at] == '"') at = text.find(key, at) + key.size();
    const std::size_t end = text.find('"', at);
    const std::string name = rename(text.substr(at, end - at));
    text.replace(at, end - at, name);
    return std::pair(text, kind + '\\' + name);
  };
  const auto refusal = [&](const std::string& text) {
    builder.Reload("");
    CLayout layout(CLayout::Content::None);
    return TryLoadLayoutText(layout, text, StandIns::Refused);
  };
  for (const std::string kind :
       {"Env", "Surface", "Struct", "Station", "Train", "Rail", "Tie", "Girder", "Pier", "Line", "Pole"}) {
    const auto [lacking, standIn] = renamed(kind, [](const std::string& name) { return "Lost" + name; });
    EXPECT_FALSE(builder.Reload(lacking)) << kind;
    const std::optional<LayoutFault> fault = refusal(lacking);
    ASSERT_TRUE(fault) << kind;
    EXPECT_THAT(fault->standIns, ElementsAre(standIn));
    EXPECT_EQ(Explain(*fault),
              LanguageTexts.LackedPlugin + '\n' + standIn + '\n' + LanguageTexts.LackedPluginListSaved);

    const auto [otherCase, _] = renamed(kind, [](std::string name) {
      // std::toupper is undefined for negative values other than EOF, and a plain char may be
      // negative, hence the inner cast.
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return name;
    });
    EXPECT_FALSE(refusal(otherCase)) << kind;
  }
  EXPECT_FALSE(refusal(sample));
}

// A statement that goes wrong is reported at its own line, with its text and what is wrong with it, even when
// the reader only finds out at the line after it.
TEST_F(LayoutFileTest, AFaultIsReportedAtTheStatementThatHasIt) {
  const std::string rule = "\n--------------------\n";
  const std::string syntaxError = LanguageTexts.SyntaxError + ": ";
  const std::string missingSemicolon = syntaxError + Format(LanguageTexts.SymbolMissingAfter, "\";\"");
  // The comment in the second case ends in a line break of its own, or it would swallow whatever
  // follows on the line. The two count cases quote SwitchNum and SwitchOption together, since the
  // mismatch lies between them.
  const std::string cases[][3] = {
      {"SwitchOption = 2, 1, 0, 1;", "SwitchOption = 2, 1, 0, 1",
       "Line 153" + rule + "SwitchOption = 2, 1, 0, 1" + rule + missingSemicolon},
      {"SwitchOption = 2, 1, 0, 1;", "SwitchOption = 2, 1, 0, 1 // the house\n",
       "Line 153" + rule + "SwitchOption = 2, 1, 0, 1 // the house" + rule + missingSemicolon},
      {"SwitchNum = 4;", "SwitchNum = 2000000000;",
       "Line 153" + rule + "SwitchNum = 2000000000; SwitchOption = 2, 1, 0, 1;" + rule + syntaxError +
           Format(LanguageTexts.CountMismatch, "SwitchNum", 2000000000, "SwitchOption", 4)},
      {"SwitchOption = 2, 1, 0, 1;", "SwitchOption = 2, 1, 0, 1, 0;",
       "Line 153" + rule + "SwitchNum = 4; SwitchOption = 2, 1, 0, 1, 0;" + rule + syntaxError +
           Format(LanguageTexts.CountMismatch, "SwitchNum", 4, "SwitchOption", 5)},
      {"SumDays = 1153;", "SumDays = 1153",
       "Line 8" + rule + "SumDays = 1153" + rule + LanguageTexts.SyntaxError},
  };
  // The message opens with the layout's file name, which is empty here, hence the space at the
  // start. The whole text is compared, so nothing may follow the fault either.
  for (const auto& [from, to, expected] : cases)
    EXPECT_EQ(ErrorOf(ByHand({{from, to}})), " <Layout>\n" + expected) << to;
}

// Every line is well formed, and the links do not hold together. The error stands at the statement that made
// the link, or at the Address of the object, and names the object.
TEST_F(LayoutFileTest, ALinkThatDoesNotHoldIsReportedWhereItWasMade) {
  struct Case {
    const char* broken;
    Edits edits;
    int line;
    const char* object;  // Its block and Address, on a line of their own.
  };
  // Where a case has two edits, one makes the fault and the other empties the slot that linked
  // back, so that only the intended fault is left. In the second case, Link11 of connector C002
  // already holds end 0 of rail way A003, and the edit puts end 1 into the same slot.
  const Case cases[] = {
      {"A connector names a rail way that does not end there",
       {{"Link00 = 1, 0000A003;", "Link00 = 1, 0000A002;"}},
       67,
       "RailConnector, Address = 0000C004"},
      {"both ends of a rail way in one slot",
       {{"Link00 = 1, 0000A003;", "Link00 = 0, 00000000;"},
        {"Link1 = 0, 0, 0000C004;", "Link1 = 1, 1, 0000C002;"}},
       105,
       "RailWay, Address = 0000A003"},
      {"both ends of a warp in one slot",
       {{"Link1 = 0, 0, 0000C005;", "Link1 = 1, 0, 0000C003;"},
        {"Link00 = 1, 0000AA00;", "Link00 = 0, 00000000;"}},
       14,
       "Warp, Address = 0000AA00"},
      {"a warp into plain track",
       {{"Link1 = 0, 0, 0000C005;", "Link1 = 0, 0, 0000C004;"},
        {"Link00 = 1, 0000AA00;", "Link00 = 0, 00000000;"}},
       14,
       "Warp, Address = 0000AA00"},
      {"a connector names an address that holds nothing",
       {{"Link00 = 1, 0000A003;", "Link00 = 1, 0000A0FF;"}},
       67,
       "RailConnector, Address = 0000C004"},
      {"a connector names a house",
       {{"Link00 = 1, 0000A003;", "Link00 = 1, 00005801;"}},
       67,
       "RailConnector, Address = 0000C004"},
      {"slots swapped",
       {{"Link10 = 0, 0000A002; Link11 = 0, 0000A003;", "Link10 = 0, 0000A003; Link11 = 0, 0000A002;"}},
       49,
       "RailConnector, Address = 0000C002"},
      {"fewer than two frames",
       {{"\t\t\t\t\tSplitter{ Pos = (0, 1, 150); Dir = (0, 0, 1); Up = (0, 1, 0); }\n", ""}},
       87,
       "RailWay, Address = 0000A002"},
      {"a coordinate of 1e38",
       {{"\t\t\t\t\tSplitter{ Pos = (0, 1, 150);", "\t\t\t\t\tSplitter{ Pos = (0, 1, 1e38);"}},
       95,
       ""},  // The frame itself is refused.
  };
  for (const Case& test : cases) {
    const std::string error = ErrorOf(ByHand(test.edits));
    EXPECT_THAT(error, HasSubstr(Format("\nLine %d\n", test.line))) << test.broken;
    // For the last case the object is empty, which every text ends with, so there the line number
    // alone is checked.
    EXPECT_THAT(error, testing::EndsWith(test.object)) << test.broken << ": " << error;
  }
}

// What a machine that lacks plugins makes of the sample, as a user meets it.
TEST_F(LayoutFileTest, StandInsAreNamedAndASaveKeepsTheNamesThatTheLayoutGives) {
  const TemporaryProgramDirectory program;
  const std::string sample = ReadFile(DataDirectory() / "Layout/Sample.mv2").value();
  // The plugins and their switches; what the simulation moves may differ with a stand-in.
  const auto pluginLines = [](const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end = 0; at < text.size(); at = end + 1) {
      // A last line without a line break ends at the size of the text. Without the minimum, end
      // would be npos, and end + 1 would wrap round to 0 and start over.
      end = std::min(text.find('\n', at), text.size());
      const std::string line = text.substr(at, end - at);
      if (line.find("Plugin = ") != std::string::npos || line.find("Switch") != std::string::npos)
        lines.push_back(line);
    }
    return lines;
  };
  ASSERT_FALSE(builder.Reload(sample));
  const std::vector<std::string> whole = pluginLines(LayoutToText(builder.Layout()));

  const auto startWithout = [&](std::initializer_list<const char*> directories) {
    builder.Reload("");
    FreePluginLists();
    std::filesystem::remove_all(program.Root());
    program.CopyStock();
    // Removed before LoadAll, so these plugins are not installed at all, and others stand in for
    // them.
    for (const char* directory : directories) std::filesystem::remove_all(program / directory);
    for (const PluginKind kind : kPluginKinds) PluginsOf(kind).LoadAll();
  };
  startWithout({"Struct/Church", "Train/Dipper01", "Pole/Basic_NG_Double"});
  ASSERT_FALSE(builder.Reload(sample));
  const std::string lacking = "Pole\\Basic_NG_Double\nStruct\\Church\nTrain\\Dipper01\n";
  EXPECT_EQ(ExplainStandIns(),
            LanguageTexts.StandInPluginMessage + '\n' + lacking + LanguageTexts.LackedPluginListSaved);
  EXPECT_EQ(program.Read("LackPlugin.txt"), lacking);
  EXPECT_EQ(pluginLines(LayoutToText(builder.Layout())), whole);
  // What the user chooses now is saved under its own name, though it is the plugin that stands in elsewhere.
  CStructPlugin& vessel = *PluginsOf<CStructPlugin>().Find("Vessel");
  // The text may already hold this name, so the test counts how often it occurs before and after,
  // and expects one more.
  const std::size_t vessels = Count(LayoutToText(builder.Layout()), "\"Vessel\"");
  CurrentScene->AddStruct(vessel, {});
  EXPECT_EQ(Count(LayoutToText(builder.Layout()), "\"Vessel\""), vessels + 1);

  // When the default is missing too, every plugin that is not installed is named, by the layout's name.
  startWithout({"Struct/Church", "Struct/Vessel", "Train/Dipper01"});
  const std::optional<LayoutFault> fault = builder.Reload(sample);
  ASSERT_TRUE(fault);
  EXPECT_THAT(fault->missingPlugins, ElementsAre("Struct\\Church", "Struct\\Vessel", "Train\\Dipper01"));
  EXPECT_EQ(Explain(*fault), LanguageTexts.LackedPluginMessage +
                                 "\nStruct\\Church\nStruct\\Vessel\nTrain\\Dipper01\n" +
                                 LanguageTexts.LackedPluginListSaved);
  EXPECT_EQ(program.Read("LackPlugin.txt"), "Struct\\Church\nStruct\\Vessel\nTrain\\Dipper01\n");
  // The lists outlive this test, so they are filled again with the full stock.
  startWithout({});
}

TEST_F(LayoutFileTest, SavesOnlyWhereItMay) {
  const TemporaryDirectory directory;
  CLayout& layout = builder.Layout();
  const auto save = [&](std::string_view name, bool overwrite) {
    return SaveLayout(layout, directory.Root(), name, {.overwrite = overwrite, .rememberName = true});
  };
  // The file can be written but not read, and its name differs from the requested one in case. It
  // must be found all the same, and left alone without a message, since the caller is told through
  // the result.
  std::filesystem::permissions(directory.Write("Old.mv2", "old"), std::filesystem::perms::owner_write);
  EXPECT_EQ(save("old.mv2", false), SaveResult::Exists);
  EXPECT_EQ(ShownMessage(), "");
  // The name leads out of the directory, and is refused even though overwriting is allowed. The
  // layout does not take on the name of a save that failed.
  EXPECT_EQ(save("..\\Out.mv2", true), SaveResult::Failed);
  EXPECT_EQ(layout.fileName, "");

  EXPECT_EQ(save("New.mv2", false), SaveResult::Written);
  EXPECT_EQ(layout.fileName, "New.mv2");
  const std::string text = directory.Read("New.mv2");
  EXPECT_THAT(text, testing::StartsWith(
                        "DatafileHeader{\n\tMaravelVersion = 2.13;\n\tDatafileType = Layout;\n}\n\n"));
  EXPECT_THAT(text, testing::EndsWith("\t\tStationList{\n\t\t}\n\n\t\tStructList{\n\t\t}\n\t}\n}\n\n"));
}

TEST_F(LayoutFileTest, ASaveThatFailsPartWayLeavesTheOldFile) {
  const TemporaryDirectory directory;
  directory.Write("Mine.mv2", "months of work");

  // As on a disk that fills up.
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit is lowered, to 200 bytes. The hard limit stays, since a process without
  // privileges could not raise it again afterwards.
  const rlimit tight{200, usual.rlim_max};
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write fails with EFBIG instead.
  const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  const SaveResult result =
      SaveLayout(builder.Layout(), directory.Root(), "Mine.mv2", {.overwrite = true, .rememberName = true});
  // The limit and the handler are put back before anything is checked, because the limit applies
  // to every file that the process writes, including a test report.
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, usualHandler);

  EXPECT_EQ(result, SaveResult::Failed);
  EXPECT_EQ(ShownMessage(), LanguageTexts.CannotSaveFile + "\n" + std::strerror(EFBIG));  // Why, under it.
  EXPECT_EQ(directory.Read("Mine.mv2"), "months of work");
  // Only the old file may be there: whatever was written before the failure has to be gone.
  EXPECT_EQ(ListDirectory(directory.Root()).size(), 1u);
  EXPECT_EQ(builder.Layout().fileName, "");
}

}  // namespace
}  // namespace maravel
