// The nine sub-modes of the rail editing mode.

#include "editor/editor_rig.h"
#include "layout/track/picking.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/surface_plugin.h"

namespace maravel {
namespace {

// A viaduct of 120 m along z, 8 m up, with the origin under its middle.
class EditRailTest : public EditorTest {
 protected:
  // The height at which the rails of the viaduct are clicked: 8 + 0.65 = 8.65 m.
  static constexpr float kTop = 8 + kRailTop;

  // The options are clicked before Lay(), since they apply to track that is laid afterwards. Each
  // test then starts in the editing mode with the whole viaduct in view.
  EditRailTest() {
    Enter(ModeId::BuildRail);
    Click(LanguageTexts.Elev);
    Click(LanguageTexts.Girder);
    Lay({{0, 8, -60}, {0, 8, 60}});
    Enter(ModeId::EditRail);
    View({0, 0, 0}, 220);
  }

  void ChooseFromMenu(std::string_view item) {
    MoveTo({300, 100});
    ClickAt({300, 100}, MouseButton::Right);
    ChooseMenuItem({item});
  }

  // Walks the list of poles, so the index has to be below their number. The arm is looked up at
  // each call, and no pole is held across an edit.
  static Vector3 Arm(int pole) { return std::next(Track().Poles().begin(), pole)->GetArmPos(0); }
  static std::size_t Warps() { return CurrentLayout->Warps().Warps().size(); }
};

TEST_F(EditRailTest, EachKindIsBoxedDeletedAndBroughtBack) {
  const std::pair<std::string, std::size_t (*)()> kinds[] = {
      {LanguageTexts.SelectEditLine, [] { return Track().Lines().size(); }},
      {LanguageTexts.SelectEditPole, [] { return Track().Poles().size(); }},
      {LanguageTexts.SelectEditPier, [] { return Track().Piers().size(); }},
      {LanguageTexts.SelectEditRail, [] { return Track().RailWays().size(); }}};
  // Each round ends with its kind deleted, and the next one first asserts that its own kind is
  // still there. That makes the order matter: the rails, which carry the rest, come last.
  for (const auto& [name, count] : kinds) {
    SCOPED_TRACE(name);
    const std::size_t before = count();
    ASSERT_GT(before, 0u);
    Click(name);
    DragOverAll();
    Look("edit_" + name);
    Tap(Key::Delete);
    EXPECT_EQ(count(), 0u);
    Undo();
    EXPECT_EQ(count(), before);
    Redo();
    EXPECT_EQ(count(), 0u);
  }
}

TEST_F(EditRailTest, AClickSelectsOneShiftAddsAndCtrlTakesAway) {
  Tap(Key::Down);
  Tap(Key::Down);
  const auto selected = [] {
    return std::ranges::count_if(Track().Poles(), [](const CPole& pole) { return pole.flags & kSelected; });
  };
  // A point 2 m below the arm lies on the pole itself, clear of the wire.
  const auto mast = [](int pole) { return Arm(pole) - 2 * kAxisY; };
  ClickWorld(mast(0));
  ClickWorld(mast(1));
  // The second plain click replaced the first selection. Shift then brings it to 2, Ctrl takes one
  // away again, and a click beside everything clears it.
  EXPECT_EQ(selected(), 1);
  ClickWorldWith(Key::LeftShift, mast(0));
  EXPECT_EQ(selected(), 2);
  ClickWorldWith(Key::LeftCtrl, mast(1));
  EXPECT_EQ(selected(), 1);
  ClickAt({500, 300});
  EXPECT_EQ(selected(), 0);

  ClickCloseBox(LanguageTexts.EditOption);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  EXPECT_FALSE(EditRailFlags.poles);
}

TEST_F(EditRailTest, AltClickSplitsTrackOnlyInTheSubModesThatShowIt) {
  const std::size_t before = Track().RailWays().size();
  // One step down leads to a sub-mode without the track, where the same click must do nothing.
  Tap(Key::Down);
  ClickWorldWith(Key::LeftAlt, {0, kTop, 10});
  EXPECT_EQ(Track().RailWays().size(), before);
  Tap(Key::Up);
  ClickWorldWith(Key::LeftAlt, {0, kTop, 10});
  EXPECT_EQ(Track().RailWays().size(), before + 1);
  // The split may fall a little beside the clicked point, but the two pieces together keep the
  // full 120 m.
  EXPECT_NEAR(Track().Connectors().front().Pos().z, 10, 2.5f);
  EXPECT_NEAR(TrackLength(), 120, 0.5f);
  Undo();
  EXPECT_EQ(Track().RailWays().size(), before);
}

TEST_F(EditRailTest, WireIsStrungBetweenTwoArmsOnce) {
  Click(LanguageTexts.ConnectLine);
  const std::size_t before = Track().Lines().size();
  ClickWorld(Arm(0));
  // The first arm stays held through both refusals. Arm 0 with itself fails, 0 with 1 already has
  // a wire, and 0 with 2 is strung without clicking arm 0 again.
  ClickWorld(Arm(0));
  EXPECT_EQ(BoxText(), LanguageTexts.SameSrcAndDest);
  Confirm();
  ClickWorld(Arm(1));
  EXPECT_EQ(BoxText(), LanguageTexts.LineAlreadyExists);
  Confirm();
  MoveTo(ScreenPosition(Arm(2)));
  Look("edit_connect_wire");
  ClickWorld(Arm(2));
  ASSERT_EQ(Track().Lines().size(), before + 1);
  const auto [first, second] = Track().Lines().front().Links();
  // An end is forward if the wire leaves on the side that its pole faces. A wire between two poles
  // leaves one forwards and the other backwards.
  EXPECT_EQ(first.forward, Dot(first.pole->Dir(), second.ArmPos() - first.ArmPos()) > 0);
  EXPECT_NE(first.forward, second.forward);

  // A right click forgets the first arm, and so does the deletion of a pole.
  Undo();
  Frame();
  ClickWorld(Arm(0));
  ClickAt({500, 300}, MouseButton::Right);
  ClickWorld(Arm(2));
  // After the right click, arm 2 has become the first arm. With its pole gone, the click on arm 0
  // must begin a new pair and not reach for the deleted pole. The wires are counted after the
  // deletion, as some may go with the pole.
  Track().DeletePole(&*std::next(Track().Poles().begin(), 2));
  const std::size_t left = Track().Lines().size();
  ClickWorld(Arm(0));
  EXPECT_EQ(Track().Lines().size(), left);
}

TEST_F(EditRailTest, AWarpJoinsScenesIsTravelledAndDeleted) {
  CurrentLayout->AddScene(DefaultSurfacePlugin);
  Enter(ModeId::Neutral);
  Lay({{0, 0, 0}, {0, 0, 50}});
  Enter(ModeId::EditRail);
  Click(LanguageTexts.ConnectWarp);
  View({0, 0, 25}, 150);
  ClickWorld({0, kRailTop, 50});
  ClickWorld({0, kRailTop, 50});
  EXPECT_EQ(BoxText(), LanguageTexts.SameSrcAndDest);
  Confirm();
  MoveTo(ScreenPosition({0, kRailTop, 0}));
  Look("edit_connect_warp");
  // Changes to the viaduct's scene while the first end is still held, so the warp gets its ends in
  // two scenes.
  Tap(Key::LeftCtrl, Key::Up);
  ClickWorld({0, kTop, -60});
  ASSERT_EQ(Warps(), 1u);

  Enter(ModeId::TravelSetting);
  // Travelling takes two clicks on the end of the warp. They start at the viaduct and arrive in
  // the added scene, index 1.
  for (int click = 0; click < 2; ++click) {
    Frame();
    ClickWorld({0, kTop, -60});
  }
  EXPECT_EQ(CurrentScene->index, 1);

  Enter(ModeId::EditRail);
  Click(LanguageTexts.SelectWarp);
  ClickWorld({0, kRailTop, 50});
  Tap(Key::Delete);
  EXPECT_EQ(Warps(), 0u);
  Undo();
  ASSERT_EQ(Warps(), 1u);
  Click(LanguageTexts.SelectEditRail);
  DragOverAll();
  Tap(Key::Delete);
  EXPECT_EQ(Warps(), 0u) << "It goes with the track at its end.";
}

TEST_F(EditRailTest, BlocksAndLimitsAreSetFromTheMenuAndTakenAway) {
  const auto way = [] { return &Track().RailWays().front(); };
  Tap(Key::Up);
  DragOverAll();
  // A number at the start is enough, so "25 km/h" gives 25. Text without one and negative numbers
  // give -1. Neighbouring cases expect different limits, so an answer that was ignored would show.
  for (const auto& [typed, limit] :
       {std::pair{"60", 60}, {"fast", -1}, {"25 km/h", 25}, {"-8", -1}, {"9", 9}}) {
    ChooseFromMenu(LanguageTexts.SetSpeedLimit);
    Answer(typed);
    EXPECT_EQ(way()->SpeedLimit(), limit) << typed;
  }
  MoveTo(ScreenPosition({0, kTop, 5}));
  Look("edit_speed_limit");
  ChooseFromMenu(LanguageTexts.DeleteSpeedLimit);
  EXPECT_EQ(way()->SpeedLimit(), kNoSpeedLimit);

  Tap(Key::Up);
  ChooseFromMenu(LanguageTexts.SetRailBlock);
  Answer("bridge");
  ChooseFromMenu(LanguageTexts.SetRailBlock);
  Look("edit_block_box");
  // Declining the box must keep the name that was given before.
  Decline();
  EXPECT_EQ(way()->RailBlock(), "bridge");
  // The track has to outlast this key, as way() reads its first piece right afterwards.
  Tap(Key::Delete);
  ChooseFromMenu(LanguageTexts.DeleteRailBlock);
  EXPECT_EQ(way()->RailBlock(), "");
  Undo();
  EXPECT_EQ(way()->RailBlock(), "bridge");
}

}  // namespace
}  // namespace maravel
