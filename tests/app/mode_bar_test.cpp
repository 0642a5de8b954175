// The mode bar and the header, and the frame that all modes share.

#include "shell/mode_bar.h"

#include <gtest/gtest.h>

#include "foundation/core/settings.h"
#include "layout/layout.h"
#include "support/program.h"
#include "ui/edit_ctrl.h"
#include "ui/modal_boxes.h"
#include "ui/mode_button.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

// Drives the running program with scripted keys, clicks and pointer moves, and reads back the
// current mode, the buttons and the layout's step counter. The fixture starts the program anew for
// each test, and the steps within a test build on each other, so their order matters. Input takes
// effect as frames run, which is why checks of movement or time ask for a number of frames first.
class ModeBarTest : public testing::Test, public ProgramRig {
 protected:
  ModeBarTest() { Start(); }

  int StepsIn(int frames) {
    const int before = CurrentLayout->FrameCounter();
    Frame(frames);
    return CurrentLayout->FrameCounter() - before;
  }
};

TEST_F(ModeBarTest, KeysOpenOneGroupAndReachOnlyItsItemsAndTheCurrentOne) {
  // No group is open yet, so the digit has nothing to choose from. Once F6 has opened one, the
  // same digit enters a mode.
  Tap(Key::Digit2);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  Tap(Key::F6);
  Tap(Key::Digit2);
  EXPECT_TRUE(IsCurrentMode(ModeId::Configuration));
  EXPECT_EQ(HeaderCaption, LanguageTexts.Configuration);
  Tap(Key::LeftShift, Key::Digit4);
  EXPECT_TRUE(IsCurrentMode(ModeId::Configuration));
  Tap(Key::Digit4);
  EXPECT_TRUE(IsCurrentMode(ModeId::Video));
  EXPECT_FALSE(ButtonOf(ModeId::Configuration).selected);

  Tap(Key::F5);
  EXPECT_FALSE(GroupButtonOf(ModeId::Video).selected);
  // Another group is open now and 5 picks nothing from it. The 4 below still reaches Video,
  // because that is the current mode though its group is closed, and choosing the current mode
  // again returns to Neutral.
  Tap(Key::Digit5);
  EXPECT_TRUE(IsCurrentMode(ModeId::Video));
  Frame(40);
  Picture("closed_group");
  Tap(Key::Digit4);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  EXPECT_EQ(HeaderCaption, LanguageTexts.Neutral);

  Tap(Key::Digit3);
  EXPECT_TRUE(IsCurrentMode(ModeId::SimulationSetting));
  Tap(Key::Escape);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  EXPECT_FALSE(ButtonOf(ModeId::SimulationSetting).selected);
}

TEST_F(ModeBarTest, TakesClicksOnlyWhileItIsDrawn) {
  ClickModeButton(ModeId::Video);
  EXPECT_TRUE(IsCurrentMode(ModeId::Video));
  ClickModeButton(ModeId::Video);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  Picture("open_group");

  // After one press of F11 and after two, neither the button's place nor its digit may change the
  // mode.
  for (int level = 1; level <= 2; ++level) {
    Tap(Key::F11);
    Click(ButtonOf(ModeId::Video));
    Tap(Key::Digit4);
    EXPECT_TRUE(IsCurrentMode(ModeId::Neutral)) << level;
  }
}

TEST_F(ModeBarTest, ADigitTypedIntoABoxDoesNotChangeTheMode) {
  Enter(ModeId::File);
  CEditCtrl& note = *All<CEditCtrl>().front();
  Click(note);
  Type("line 2");
  EXPECT_TRUE(IsCurrentMode(ModeId::File));
  EXPECT_EQ(note.GetText(), "line 2");
}

TEST_F(ModeBarTest, ABoxOrAPanelThatOpensDuringADragGetsThePointerBack) {
  PressAt({300, 200}, MouseButton::Right);
  ASSERT_TRUE(Pointer.IsCaptured());
  ShowMessage("Mind the gap", "");
  ReleaseAt({300, 200}, MouseButton::Right);
  Confirm();
  EXPECT_EQ(BoxText(), "");

  PressAt({300, 200}, MouseButton::Right);
  ASSERT_TRUE(Pointer.IsCaptured());
  Enter(ModeId::Video);
  // The panel opened while the button was down. If the drag still held the pointer, it would not
  // arrive at the place of the release.
  ReleaseAt({100, 100}, MouseButton::Right);
  EXPECT_EQ(Pointer.position, (Point{100, 100}));
}

TEST_F(ModeBarTest, HidesUntilThePointerComesNearAndStaysWhileItIsFairlyNear) {
  // Each call goes on from the state that the last one left, so the same place can give different
  // answers.
  const auto showsWithPointerAt = [&](int x, int frames) {
    MoveTo({x, 240});
    Frame(frames);
    return GroupButtonOf(ModeId::File).x < 640;
  };
  CurrentSettings.hideRightPanel = CurrentSettings.hideTopPanel = true;
  EXPECT_TRUE(showsWithPointerAt(320, 25));
  // These 40 frames come on top of the 25 above: the bar hides only after the pointer has been
  // away for a while.
  EXPECT_FALSE(showsWithPointerAt(320, 40));
  Picture("hidden_panels");
  EXPECT_FALSE(showsWithPointerAt(640 - 65, 5));
  // Coming within 64 pixels of the right edge brings the bar out, but once out it stays up to 80
  // pixels away. The gap between the two limits keeps it from flickering when the pointer rests
  // near one of them.
  EXPECT_TRUE(showsWithPointerAt(640 - 64, 5));
  EXPECT_TRUE(showsWithPointerAt(640 - 80, 45));
  EXPECT_FALSE(showsWithPointerAt(640 - 81, 45));
}

TEST_F(ModeBarTest, TheSimulationRestsBehindABoxAPanelAndAnotherWindow) {
  EXPECT_EQ(StepsIn(3), 3);
  ShowMessage("Mind the gap", "");
  EXPECT_EQ(StepsIn(3), 0);
  Confirm();

  script::SetFocus(false);
  EXPECT_EQ(StepsIn(2), 0);
  script::SetFocus(true);
  EXPECT_EQ(StepsIn(2), 2);

  Enter(ModeId::Video);
  EXPECT_EQ(StepsIn(3), 0);
}

}  // namespace
}  // namespace maravel
