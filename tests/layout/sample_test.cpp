// What comes with the program: that every plugin under data/ loads, and that the sample layout can be left
// running. MARAVEL_SOAK_STEPS says for how long.
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <sstream>

#include "layout/track/rail_way.h"
#include "plugintypes/plugin_lists.h"
#include "support/files.h"
#include "support/observers.h"
#include "support/sound.h"
#include "support/train_rig.h"

namespace maravel {
namespace {

using testing::ContainsRegex;
using testing::Not;

constexpr int kRound = 10 * 60 * kFramesPerSecond;  // Time enough for any train to make all its calls.

int SoakSteps() {
  const char* const asked = std::getenv("MARAVEL_SOAK_STEPS");
  return asked ? std::atoi(asked) : kRound;
}

TEST(StockPluginsTest, AllLoadWithTheirFilesAndIntroduceThemselves) {
  const RecordingSoundDevice sound;
  const LogCapture log;
  const StockPlugins plugins;
  for (const PluginKind kind : kPluginKinds) {
    EXPECT_FALSE(PluginsOf(kind).Plugins().empty());
    for (const auto& plugin : PluginsOf(kind).Plugins()) {
      SCOPED_TRACE(plugin->GetName());
      EXPECT_TRUE(plugin->EnsureLoaded());
      EXPECT_NE(plugin->PluginName(), "");
      EXPECT_NE(plugin->Description(), "");
      EXPECT_TRUE(plugin->GetIcon().texture);
    }
  }
  EXPECT_THAT(log.Text(), Not(ContainsRegex("failed|error|can't")));
}

// The stations at which each train has opened its doors.
using Calls = std::map<std::string, std::set<std::string>>;

void RunRound(Calls& calls) {
  for (int step = 0; step < kRound; ++step) {
    TrainRig::Step(1);
    ASSERT_EQ(TrainRig::FindTrainFault(), "");
    for (const auto& train : CurrentLayout->TrainGroups()) {
      if (train->State() == TrainState::DoorsOpen)
        calls[train->name].insert(train->Platform()->Station().Timetable().name);
    }
  }
}

TEST(SampleLayoutTest, EveryTrainGoesOnServingItsStations) {
  TrainRig rig;
  rig.Load(ReadFile(DataDirectory() / "Layout/Sample.mv2").value());
  const Calls timetable{{"Outer circle", {"Riverside", "Highfield"}},
                        {"Inner circle", {"Riverside", "Highfield"}},
                        {"Orchard End local", {"Riverside", "Orchard End"}}};
  for (int steps = 0; steps < SoakSteps(); steps += kRound) {
    Calls calls;
    ASSERT_NO_FATAL_FAILURE(RunRound(calls));
    ASSERT_EQ(calls, timetable) << "in the round from step " << steps;
  }
}

// The lines that keep the spacing of piers and poles, the phases of the profiles and the held rail blocks.
std::vector<std::string> SpacingLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    for (const char* key : {"PierPos", "PierLink", "PolePos", "PoleLink", "MapV", "RailBlock"}) {
      if (line.find(key) != std::string::npos) {
        lines.push_back(line);
        break;
      }
    }
  }
  return lines;
}

TEST(SampleLayoutTest, SavesItsSpacingsAndBlocksAsTheyWereRead) {
  TrainRig rig;
  const std::string stock = ReadFile(DataDirectory() / "Layout/Sample.mv2").value();
  rig.Load(stock);
  const std::vector<std::string> lines = SpacingLines(stock);
  EXPECT_GT(lines.size(), 300u);
  EXPECT_EQ(SpacingLines(LayoutToText(*CurrentLayout)), lines);
}

}  // namespace
}  // namespace maravel
