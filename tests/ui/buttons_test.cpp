/*
 * Plays mouse and key input into a rigged interface and checks what the buttons make of it: flags,
 * callbacks, pixels and sound. Most tests share a fixture whose push button at (10, 10) counts its
 * clicks through its callback. Mode buttons take their input through a hook of the rig, so their
 * test builds a rig of its own.
 */
#include "ui/buttons.h"

#include <gmock/gmock.h>

#include "foundation/core/scoped_value.h"
#include "foundation/core/settings.h"
#include "support/interface.h"
#include "support/sound.h"
#include "ui/mode_button.h"

namespace maravel {
namespace {

constexpr Point kOn{20, 18}, kOff{300, 300};

class ButtonTest : public testing::Test, public InterfaceRig {
 protected:
  ButtonTest() {
    button.Create(10, 10, 64, 16, "Go", &root, [this] { ++clicks; });
  }

  CPushButton button;
  int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenPressAndReleaseAreBothOnIt) {
  Drag(kOn, kOff);
  Drag(kOff, kOn);
  EXPECT_EQ(clicks, 0);

  // Dragged off, the held button looks released but still claims the input, so coming back before
  // the release completes the click.
  PressAt(kOn);
  MoveTo(kOff);
  EXPECT_FALSE(button.IsPressed());
  EXPECT_TRUE(root.ProcessInput()) << "it keeps the mouse";
  MoveTo(kOn);
  ReleaseAt(kOn);
  EXPECT_TRUE(button.clicked);
  Frame();
  EXPECT_FALSE(button.clicked);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, KeysClickTheFocusOnRelease) {
  // This Enter comes before the button has the focus and must not count: three keys, three clicks.
  Tap(Key::Enter);
  button.Activate(false);
  for (const Key key : {Key::Enter, Key::NumpadEnter, Key::Space}) {
    script::KeyDown(key);
    Frame(3);
    EXPECT_TRUE(button.IsPressed());
    script::KeyUp(key);
    Frame();
    EXPECT_TRUE(button.clicked);
  }
  EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, DisabledOrInactiveItIgnoresTheMouse) {
  for (bool* flag : {&button.enabled, &button.active}) {
    const ScopedValue off(*flag, false);
    Click(button);
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ANarrowButtonShowsTheOuterEndsOfItsPicture) {
  CPushButton narrow;
  narrow.Create(10, 40, 21, 16, "", &root);
  button.caption.clear();
  const Image picture = Picture();
  for (int row = 0; row < 16; ++row) {
    for (int i = 0; i < 10; ++i) {
      // The right edges are 10 + 21 - 1 = 30 and 10 + 64 - 1 = 73. The narrow button's middle
      // column, 20, is not compared.
      ASSERT_EQ(picture.At(10 + i, 40 + row), picture.At(10 + i, 10 + row));
      ASSERT_EQ(picture.At(30 - i, 40 + row), picture.At(73 - i, 10 + row));
    }
  }
  EXPECT_EQ(picture.At(40, 18), InterfaceAtlas()->Pixels().At(16 + 7, 4 * 16 + 8));
}

TEST_F(ButtonTest, IsHeardUnlessInterfaceSoundsAreOff) {
  RecordingSoundDevice speakers;
  {
    const ScopedValue off(CurrentSettings.interfaceSound, false);
    Click(button);
    EXPECT_LT(speakers.Listen(30).Total(), 1e-4);
  }
  Click(button);
  EXPECT_GT(speakers.Listen(30).Total(), 1e-3);
}

TEST_F(ButtonTest, CheckBoxTogglesOnReleaseUnlessHidden) {
  CCheckBox box;
  box.Create(10, 40, 100, 16, "Shadow", &root);
  PressAt(CenterOf(box));
  EXPECT_FALSE(box.checked);
  ReleaseAt(CenterOf(box));
  EXPECT_TRUE(box.checked);
  // The click left the focus on the box, so Space reaches it.
  Tap(Key::Space);
  EXPECT_FALSE(box.checked);
  box.shown = false;
  Click(box);
  EXPECT_FALSE(box.checked);
}

TEST_F(ButtonTest, RadioButtonsCountFromTheOneThatIsAsked) {
  std::array<CRadioButton, 3> radios;
  for (int i = 0; i < 3; ++i)
    radios[i].Create(10, 40 + 20 * i, 100, 16, "", &root, i ? &radios[i - 1] : nullptr);
  // Radio 0 starts out selected. Counted from radio 1 the ring runs 1, 2, 0, which puts it at 2.
  EXPECT_EQ(radios[1].GetSelected(), 2);
  // The second 2 clicks the chosen radio again, which must not clear it.
  for (const int i : {2, 2, 1}) {
    Click(radios[i]);
    EXPECT_EQ(radios[0].GetSelected(), i);
  }
  EXPECT_FALSE(radios[2].selected);
  radios[2].ClearGroup();
  EXPECT_EQ(radios[0].GetSelected(), -1);
}

TEST_F(ButtonTest, ArrowCountsTheFramesItIsHeld) {
  CArrowButton arrow;
  arrow.Create(100, 100, 16, 16, &root, atlas::kUpArrow, true);
  PressAt(CenterOf(arrow));
  // PressAt takes a frame itself, which makes five with these four.
  Frame(4);
  EXPECT_EQ(arrow.HeldFrames(), 5);
  ReleaseAt(CenterOf(arrow));
  EXPECT_TRUE(arrow.clicked);
  EXPECT_EQ(arrow.HeldFrames(), 0);
}

TEST(ModeButtonTest, MouseAndHotkeyToggleWithinTheRing) {
  InterfaceRig rig;
  CModeButton first, second;
  first.Create(0, 0, 32, 32, "Track", "F1", nullptr, nullptr, Key::F1, {});
  second.Create(0, 32, 32, 32, "Train", "F2", nullptr, &first, Key::F2, {});
  std::vector<bool> calls;
  second.onSelect = [&](bool selected) { calls.push_back(selected); };
  bool hotkeysOn = true, mouseOn = false;
  rig.takeInput = [&] { return second.ProcessInput(hotkeysOn, mouseOn); };

  // With only hotkeys on, neither the click nor F2 with Ctrl may select; F2 alone does.
  rig.Click(second);
  rig.Tap(Key::LeftCtrl, Key::F2);
  EXPECT_TRUE(first.selected);
  rig.Tap(Key::F2);
  EXPECT_FALSE(first.selected);

  // The hook reads both flags by reference, so from here F2 is ignored and the click deselects.
  std::swap(hotkeysOn, mouseOn);
  rig.Tap(Key::F2);
  rig.Click(second);
  EXPECT_THAT(calls, testing::ElementsAre(true, false));

  // The pointer still rests on the second button, and only the tip is drawn here, so white pixels
  // mean a tip.
  rig.drawOverlays = [] { DrawModeButtonTip({}); };
  EXPECT_GT(CountPixels(rig.Picture(), kWhite), 0);
  rig.MoveTo(kOff);
  EXPECT_EQ(CountPixels(rig.Picture(), kWhite), 0);

  // After two calls x has arrived, while y has gone 36 of the 100 pixels from 32 to 132, as it
  // would by closing a fifth of the gap each time: 32, 52, 68.
  second.Animate(7, 132, false);
  second.Animate(7, 132, false);
  EXPECT_EQ(second.GetScreenPos(), (Point{7, 68}));
}

}  // namespace
}  // namespace maravel
