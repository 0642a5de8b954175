/*
 * Feeds scripted key, mouse, focus and input-method events to the main window and checks the state
 * that the game would see. Events wait until script::Deliver brings them in for a frame; where the
 * steps matter, a test calls PumpMessages and PollInput itself. Input state is global, so a key
 * left down would carry over into later checks.
 */
#include <gtest/gtest.h>

#include "foundation/device/main_window.h"
#include "foundation/device/text_input.h"
#include "support/scripted_input.h"

namespace maravel {
namespace {

using enum PressState;

std::vector<PressState> NextStates(Key key, int frames) {
  // If Deliver fails, the list stays shorter and the comparison in the test fails.
  std::vector<PressState> states;
  while (frames-- > 0 && script::Deliver()) states.push_back(KeyState(key));
  return states;
}

TEST(Input, ATapBetweenTwoFramesIsSeenAndAHeldKeyStaysDown) {
  // Down and up both arrive before one poll, yet the tap is spread over two frames, Pressed and
  // then Released, so it is not lost.
  script::Tap(Key::A);
  EXPECT_EQ(NextStates(Key::A, 3), (std::vector{Pressed, Released, Up}));
  script::KeyDown(Key::A);
  EXPECT_EQ(NextStates(Key::A, 3), (std::vector{Pressed, Held, Held}));
  script::KeyUp(Key::A);
  EXPECT_EQ(NextStates(Key::A, 2), (std::vector{Released, Up}));
}

TEST(Input, FindsANewKeyBeforeALowerHeldOne) {
  script::KeyDown(Key::Escape);
  script::Deliver();
  script::Tap(Key::RightCtrl, Key::Delete);
  script::Deliver();
  EXPECT_TRUE(IsCtrlDown());
  EXPECT_EQ(FindPressedKey(), Key::RightCtrl);
  script::Deliver();
  // The tapped keys are up again by now, so the held Escape is found.
  EXPECT_EQ(FindPressedKey(), Key::Escape);
  ClearInput();
  script::Deliver();
  EXPECT_EQ(FindPressedKey(), std::nullopt);
}

TEST(Input, TheMouseChangesOnlyAtAPoll) {
  SetMousePos({10, 10});
  script::MoveMouse({5, -30});
  script::MoveMouse({1, 1});
  script::TurnWheel(1);
  script::TurnWheel(1);
  script::Click(MouseButton::Right);
  PumpMessages();
  EXPECT_EQ(GetMouseWheel(), 0);

  PollInput();
  // Comes after the poll, so the position below is still the old one: 10 + 5 + 1 = 16 and 10 - 30
  // + 1 = -19, which is above the client area. The next poll shows 320, 240.
  SetMousePos({320, 240});
  EXPECT_EQ(GetMousePos(), (Point{16, -19}));
  EXPECT_FALSE(IsMouseInClient());
  EXPECT_EQ(GetMouseWheel(), 240);
  EXPECT_EQ(MouseButtonState(MouseButton::Right), Pressed);

  PollInput();
  EXPECT_EQ(GetMousePos(), (Point{320, 240}));
  EXPECT_EQ(GetMouseWheel(), 0);
  EXPECT_EQ(MouseButtonState(MouseButton::Right), Released);
}

TEST(Input, LosingTheFocusReleasesEverythingAndClosingEndsThePump) {
  script::KeyDown(Key::LeftAlt);
  script::ButtonDown();
  script::Deliver();
  script::SetFocus(false);
  script::Deliver();
  EXPECT_FALSE(AppActive);
  // No key-up was scripted; losing the focus alone releases keys and buttons.
  EXPECT_EQ(KeyState(Key::LeftAlt), Released);
  EXPECT_EQ(MouseButtonState(MouseButton::Left), Released);

  script::SetFocus(true);
  CloseMainWindow();
  EXPECT_FALSE(PumpMessages());
  // The focus event queued before the close is still handled, although the pump reports the end.
  EXPECT_TRUE(AppActive);
}

TEST(TextInput, TypedBytesComeOutSigned) {
  for (const char byte : std::string_view("a\x82\xA0")) PushTypedChar(byte);
  // Bytes from 0x80 up come out negative: 0x82 is 130 - 256 = -126. The final 0 means that nothing
  // is left.
  for (const int expected : {97, -126, -96, 0}) EXPECT_EQ(PopTypedChar(), expected);
}

TEST(TextInput, ACompositionIsConvertedAndCommitted) {
  script::Compose("abcdef");
  PumpMessages();
  EXPECT_TRUE(IsInputMethodOpen());
  EXPECT_FALSE(GetComposition().converting);

  script::Compose("abcdef", 2, 99);
  PumpMessages();
  ASSERT_EQ(GetComposition().clauses.size(), 2u);
  const Clause last = GetComposition().clauses[1];
  // The 99 reaches past the six letters, so the selected clause is cut to end at 6.
  EXPECT_EQ(std::tuple(last.begin, last.end, last.selected), std::tuple(2, 6, true));

  script::Commit("abc");
  script::Commit("def");
  PumpMessages();
  EXPECT_EQ(GetComposition().text, "");
  EXPECT_EQ(TakeCommittedText(), "abcdef");
  // Committed text is handed over whole and does not also appear as typed characters.
  EXPECT_EQ(PopTypedChar(), 0);

  script::Type("x");
  PumpMessages();
  EXPECT_EQ(PopTypedChar(), 'x');
  EXPECT_FALSE(IsInputMethodOpen());
}

}  // namespace
}  // namespace maravel
