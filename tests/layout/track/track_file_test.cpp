/*
 * Checks track as text in both directions. Three tests start from one hand-written set of lists,
 * which the fixture puts into the saved text of an empty layout and loads; they look at the
 * objects that result or at the fault returned. The last test lays track, saves it, loads it and
 * compares the texts. Links to parts that do not exist are dropped on reading, while rail ways and
 * connectors that contradict each other make the load fail.
 */
#include <iomanip>
#include <sstream>

#include "track_test.h"

namespace maravel {
namespace {

// Written by hand: one rail way of 50 m, with a pier and a span of wire.
constexpr std::string_view kTrack = R"(
RailConnectorList{
  RailConnector{ Address = 00000A01; Splitter{ Pos = (0, 9, 0); Dir = (0, 0, 2); Up = (0, 1, 1); }
    Cant = 0; Side = 0; TrailPoint = 0, 0; User = 00000000;
    Link00 = 0, 00000000; Link01 = 0, 00000000; Link10 = 0, 00000B01; Link11 = 0, 0000DEAD; }
  RailConnector{ Address = 00000A02; Splitter{ Pos = (0, 9, 50); Dir = (0, 0, 1); Up = (0, 1, 0); }
    Cant = 0; Side = 1; TrailPoint = 0, 1; User = 00000A01;
    Link00 = 1, 00000B01; Link01 = 0, 00000000; Link10 = 0, 00000000; Link11 = 0, 00000000; }
}
RailWayList{
  RailWay{ Address = 00000B01;
    RailPlugin = "Basic_Narrow"; TiePlugin = "Gone"; GirderPlugin = ""; PierPlugin = ""; LinePlugin = "";
    PolePlugin = ""; MultiTrackDummy = no; Link0 = 1, 0, 00000A01; Link1 = 0, 0, 00000A02; Platform = 00000000;
    RailBlock = "The ''up'' line"; SpeedLimit = -5;
    SplitList{ Splitter{ Pos = (0, 9, 0); Dir = (0, 0, 1); Up = (0, 1, 0); }
               Splitter{ Pos = (0, 9, 50); Dir = (0, 0, 1); Up = (0, 1, 0); } /*last*/ }
    PierList{ PierPos = 50; PierLink = 5, 00000E01; PierLink = 10, 00000C01; }
    PoleList{ PolePos = 50; PoleLink = 0, 0, perhaps, 00000E01; PoleLink = 9, 0, yes, 0000DEAD; }
    GroupEnd = 0000DEAD, 00000A01; }
}
PierList{ Pier{ Address = 00000C01; PierPlugin = "Basic_SingleConcrete";
  JointPos = (0, 8, 10); JointDir = (0, 0, 1); JointUp = (0, 1, 0); SurfaceAlt = -3; } }
LineList{
  Line{ Address = 00000D01; LinePlugin = "Basic_PlainCatenary"; Right = (1, 0, 0); Dir = (0, 0, 1);
    Link0 = 1, 0, 00000E01; Link1 = 0, 1, 00000E02; }
  Line{ Address = 00000D02; LinePlugin = "Basic_PlainCatenary"; Right = (1, 0, 0); Dir = (0, 0, 1);
    Link0 = 1, 0, 00000E02; Link1 = 0, 0, 0000DEAD; }
}
PoleList{
  Pole{ Address = 00000E01; PolePlugin = ""; Pos = (0, 15, 0); OrigDir = (0, 0, 1);
    LineList = 00000D02, 00000D01, 00000D01, 0000DEAD; }
  Pole{ Address = 00000E02; PolePlugin = "Basic_NG_Double"; Pos = (0, 15, 40); OrigDir = (1, 1, 0); }
}
)";

class TrackFile : public TrackTest {
 protected:
  // Puts the lists in the place of those of an empty layout.
  std::optional<LayoutFault> LoadTrack(std::string_view lists) {
    // Cuts the text of an empty layout, not of the present one, so nothing from an earlier load
    // carries over into the new text.
    const std::size_t begin = empty_.find("RailConnectorList{"), end = empty_.find("StationList{");
    return Reload(empty_.substr(0, begin) + std::string(lists) + empty_.substr(end));
  }

  std::string TrackText() const {
    LayoutWriter out;
    Track().Write(out);
    return out.Text();
  }

 private:
  const std::string empty_ = LayoutToText(Layout());
};

TEST_F(TrackFile, ReadsHandWrittenTrackAndMendsItsLooseEnds) {
  const std::optional<LayoutFault> fault = LoadTrack(kTrack);
  ASSERT_FALSE(fault) << fault->parseError;
  const CRailWay& way = Track().RailWays().front();
  EXPECT_EQ(way.Id(), ObjectId{0xB01});
  EXPECT_EQ(way.GetLength(), 50);
  EXPECT_EQ(way.RailBlock(), "The \"up\" line");
  // Dir is (0, 0, 2) and Up is (0, 1, 1) in the text; with the part along Dir taken out, Up is the
  // y axis.
  EXPECT_THAT(way.Connector(0).Frame().up, IsAt(kAxisY));
  EXPECT_FALSE(way.IsInUse());
  // PierLink 5 names a pole and PoleLink 9 names nothing, so one link of each list is left.
  ASSERT_EQ(way.PierLinks().size(), 1u);
  EXPECT_EQ(way.PierLinks()[0].pier->SurfaceAlt(), -3);
  ASSERT_EQ(way.PoleLinks().size(), 1u);
  EXPECT_FALSE(way.PoleLinks()[0].shared);
  // A pole's lines follow from the ends of the lines, not from its LineList: 00000D02 is listed at
  // the first pole but hangs from the second, which has no list and still gets both.
  EXPECT_EQ(Track().Poles().front().Lines().size(), 1u);
  EXPECT_EQ(Track().Poles().back().Lines().size(), 2u);
  // The pole stands at z = 40 and its OrigDir has no z part, so this arm, 2 m out to the side, is
  // at 38.
  EXPECT_THAT(Track().Lines().front().Links()[1].ArmPos(), IsAt({0, 15, 38}));

  const std::string text = TrackText();
  EXPECT_THAT(text, testing::HasSubstr("TiePlugin = \"Gone\";"));  // As the file named it, not its stand-in.
  EXPECT_THAT(text, testing::HasSubstr("OrigDir = (1.000000, 1.000000, 0.000000);"));
  for (const char* absent : {"SpeedLimit", "MapV", "GroupEnd", "PointInst"})
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(absent)));
}

TEST_F(TrackFile, RefusesTrackThatCouldNotBeWalked) {
  const std::pair<std::string_view, std::string_view> faults[] = {
      {"Side = 1;", "Side = 2;"},
      {"TrailPoint = 0, 1;", "TrailPoint = 0, -1;"},
      {"Link00 = 1, 00000B01;", "Link00 = 2, 00000B01;"},
      {"Link00 = 1, 00000B01;", "Link00 = 0, 00000B01;"},
      {"Link00 = 1, 00000B01;", "Link00 = 1, 00000000;"},
      {"Link11 = 0, 0000DEAD;", "Link11 = 0, 00000B01;"},
      {"Link1 = 0, 0, 00000A02;", "Link1 = 0, 2, 00000A02;"},
      {"Link1 = 0, 0, 00000A02;", "Link1 = 0, 0, 00000C01;"},
      {"Link1 = 0, 0, 00000A02;", ""},
      {"Splitter{ Pos = (0, 9, 50); Dir = (0, 0, 1); Up = (0, 1, 0); } /*last*/", ""},
  };
  for (const auto& [sound, broken] : faults) {
    std::string lists(kTrack);
    // Replaces the first match only. A piece that kTrack does not hold makes replace throw, so a
    // stale pair cannot pass unnoticed.
    lists.replace(lists.find(sound), sound.size(), broken);
    EXPECT_TRUE(LoadTrack(lists)) << sound << " -> " << broken;
  }
  ASSERT_FALSE(LoadTrack(kTrack));
}

// However many lines a pole holds, and however often the file names them, reading them takes no longer than
// writing them out.
TEST_F(TrackFile, HangsAnyNumberOfLinesOnAPole) {
  constexpr int kLines = 50'000;
  std::ostringstream lines, listed;
  lines << std::hex << std::uppercase << std::setfill('0') << "LineList{\n";
  listed << std::hex << std::uppercase << std::setfill('0');
  for (int i = 0; i < kLines; ++i) {
    // Addresses run from 00100000 to 0010C34F, clear of those in kTrack.
    const int id = 0x100000 + i;
    lines << "Line{ Address = " << std::setw(8) << id
          << "; LinePlugin = \"Basic_PlainCatenary\"; Right = (1, 0, 0); "
          << "Dir = (0, 0, 1); Link0 = 1, 0, 00000E01; Link1 = 0, 1, 00000E02; }\n";
    listed << (i == 0 ? "" : ", ") << std::setw(8) << id;
  }
  std::string track(kTrack);
  const std::size_t linesAt = track.find("LineList{");
  // The search for the end starts at linesAt because the rail way has a PoleList{ of its own
  // further up.
  track.replace(linesAt, track.find("PoleList{", linesAt) - linesAt, lines.str() + "}\n");
  const std::size_t listAt = track.find("LineList = 00000D02");
  // Names every line twice, 100,000 names in all, yet the pole must hold each line once.
  track.replace(listAt, track.find(';', listAt) - listAt, "LineList = " + listed.str() + ", " + listed.str());

  ASSERT_FALSE(LoadTrack(track));
  EXPECT_EQ(Track().Poles().front().Lines().size(), kLines);
  EXPECT_EQ(Track().Poles().back().Lines().size(), kLines);
}

TEST_F(TrackFile, LaidTrackComesBackAsItWasSaved) {
  options = Viaduct(2);
  Lay({{0, 8, 0}, {0, 8, 200}});
  options = Electrified();
  CRailWay& branch = *Lay({NodeAt({2, 8, 100}, kAxisZ)}, {{2, 8, 300}})[0][0];
  branch.Connector(0).TogglePoint();
  Layout().Warps().Connect(branch.EndNode(1), NodeAt({-2, 8, 0}, -kAxisZ));

  const std::string saved = TrackText();
  ASSERT_FALSE(Reload());
  EXPECT_EQ(TrackText(), saved);
  // Equal texts would not show something that the writer leaves out both times, so the point and
  // the warp are asked for directly.
  EXPECT_EQ(Track().RailWays().front().Connector(0).PointState(), 1);
  EXPECT_EQ(Layout().Warps().Warps().size(), 1u);
}

}  // namespace
}  // namespace maravel
