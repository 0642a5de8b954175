// The examples of docs/plugins.md, installed as a reader would install them.
#include <gmock/gmock.h>

#include <map>
#include <sstream>

#include "editor/browser/plugin_set.h"
#include "editor/train/train_template.h"
#include "foundation/draw/mesh.h"
#include "layout/train/train_group.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "support/definition_rig.h"

namespace maravel {
namespace {

// The text of every listing, by the path that stands in bold above it. Commands for the shell are left out.
std::map<Path, std::string> ReadListings() {
  std::istringstream guide(ReadFile(SourceDirectory() / "docs/plugins.md").value());
  std::map<Path, std::string> listings;
  // The caption is the line just before the opening fence, so a blank line between the two would
  // leave it empty and fail the pattern below.
  for (std::string caption, line; std::getline(guide, line); caption = line) {
    if (!line.starts_with("```")) continue;
    // Shell blocks are still read to their closing fence, which would otherwise pass for the
    // opening of a new block.
    const bool isFile = line != "```sh";
    std::string text;
    while (std::getline(guide, line) && line != "```") text += line + "\n";
    if (!isFile) continue;
    EXPECT_THAT(caption, testing::MatchesRegex(R"(\*\*\w+/(\w+/)?[^/]+\*\*)")) << text;
    listings[caption.substr(2, caption.size() - 4)] = text;
  }
  return listings;
}

// Builds a program directory from the guide's listings and one stock skin, and loads it into the
// global lists, which the destructor empties again.
class PluginGuide : public testing::Test {
 protected:
  PluginGuide() {
    // The files must be written before anything below is loaded. Both members used here are ready,
    // as members are initialised ahead of the constructor's body.
    for (const auto& [path, text] : listings) directory.Write(path, text);
    directory.CopyStock("Skin/Basic_Azure");  // The guide's example of a skin.
    for (const PluginKind kind : kPluginKinds) PluginsOf(kind).LoadAll();
    RailwayPluginSets.Load();
    TrainGroupTemplates.Load();
  }
  ~PluginGuide() override {
    RailwayPluginSets.Clear();
    TrainGroupTemplates.Clear();
    FreePluginLists();
  }

  const TemporaryProgramDirectory directory;
  const std::map<Path, std::string> listings = ReadListings();
};

TEST_F(PluginGuide, EveryExampleLoadsAndEveryTypeHasOne) {
  for (const auto& [path, text] : listings) {
    SCOPED_TRACE(path);
    // A model is told by its extension first, because its folder would otherwise send it to the
    // plugin checks further down.
    if (path.extension() == ".x") {
      EXPECT_TRUE(CMeshCache::Get(directory.Root(), path.string()));
      continue;
    }
    const std::string stem = path.stem().string();
    if (path.begin()->string() == CRailwayPluginSet::kType) {
      ASSERT_TRUE(RailwayPluginSets.Find(stem));
      EXPECT_TRUE(RailwayPluginSets.Find(stem)->IsUsable());
      continue;
    }
    if (path.begin()->string() == CTrainGroupTemplate::kType) {
      const CTrainGroupTemplate* const consist = TrainGroupTemplates.Find(stem);
      ASSERT_TRUE(consist);
      EXPECT_TRUE(consist->IsUsable());
      CTrainGroup train;
      consist->Prepare(train);  // Only the cars whose plugins are found.
      EXPECT_EQ(train.CarCount(), 2);
      continue;
    }
    CPluginList& list = PluginsOf(FindPluginKind(path.begin()->string()).value());
    // A plugin is named by the folder around its file: Skin/Basic_Azure/Skin2.txt has the kind
    // Skin and the name Basic_Azure.
    const std::string name = path.parent_path().filename().string();
    const CPlugin* const plugin = list.Find(name);
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->GetName(), name);
  }
  for (const PluginKind kind : kPluginKinds) {
    EXPECT_TRUE(PluginsOf(kind).FirstLoadable()) << PluginsOf(kind).GetTypeName();
  }
}

TEST_F(PluginGuide, TheFirstEditionExamplesAreWhatTheTextSays) {
  EXPECT_FLOAT_EQ(PluginsOf<CSurfacePlugin>().Find("Field")->SizeX(), 1000);
  EXPECT_FLOAT_EQ(PluginsOf<CTrainPlugin>().Find("Van")->Info().EntireLength(), 8.6f);
  const auto& platforms = PluginsOf<CStationPlugin>().Find("Siding")->Platforms();
  // Asserted, since the next line indexes the second platform.
  ASSERT_EQ(platforms.size(), 2u);
  EXPECT_EQ(platforms[1].coords.size(), 3u);
}

TEST_F(PluginGuide, TheShuntersRodsStayJoinedThroughATurn) {
  CTrainPlugin& shunter = *PluginsOf<CTrainPlugin>().Find("Shunter");
  // Gives the world position of the point that lies z along the part's own z axis, so a rod's far
  // end can be found from its origin.
  const auto pointOf = [&](const char* part, float z) {
    return shunter.FindObject(part)->PointToWorld(kAxisZ * z);
  };
  TestCar engine(shunter);
  // Eighths add up exactly in a float, so the poses run from 0 to 0.875 and leave out 1, which
  // repeats the first.
  for (; engine.revolutions < 1; engine.revolutions += 0.125f) {
    engine.Step();
    EXPECT_LT(Distance(pointOf("MainRod", 2.8f), pointOf("Crosshead", 0)), 1e-3f);
    EXPECT_LT(Distance(pointOf("Lever", 0.7f), pointOf("LeverLink", 0.5f)), 1e-3f);
  }
}

}  // namespace
}  // namespace maravel
