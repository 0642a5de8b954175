/*
 * Checks how controls share the keyboard focus, the tab ring and the tree of parents and children,
 * and that destroying one leaves these whole. The fixture puts six buttons under the root in a
 * column, and their order of creation is the order in which Tab visits them.
 */
#include "ui/control.h"

#include <gmock/gmock.h>

#include "support/interface.h"
#include "ui/labels.h"
#include "ui/window.h"

namespace maravel {
namespace {

using testing::ElementsAre;

class ControlTest : public testing::Test, public InterfaceRig {
 protected:
  ControlTest() {
    for (int i = 0; i < std::ssize(buttons); ++i) buttons[i].Create(0, 20 * i, 64, 16, "", &root);
  }

  std::array<CPushButton, 6> buttons;
};

TEST_F(ControlTest, TabSkipsWhatIsDisabledOrHiddenAndWraps) {
  CGroupBox hidden;
  hidden.Create(0, 0, 100, 100, "", &root);
  // The last button is itself shown and enabled; only its hidden parent takes it out of the ring.
  hidden.AddChild(&buttons[5]);
  hidden.shown = false;
  buttons[1].enabled = false;

  Tap(Key::Tab);
  EXPECT_EQ(KeyboardFocus, nullptr);

  Click(buttons[0]);
  for (const int next : {2, 3, 4, 0}) {
    Tap(Key::Tab);
    EXPECT_EQ(KeyboardFocus, &buttons[next]);
  }
  // Tab with Alt must leave the focus alone. With Shift it goes back from 0 past the hidden 5 to
  // 4.
  Tap(Key::LeftAlt, Key::Tab);
  EXPECT_EQ(KeyboardFocus, &buttons[0]);
  Tap(Key::RightShift, Key::Tab);
  EXPECT_EQ(KeyboardFocus, &buttons[4]);
}

TEST_F(ControlTest, HeldTabMovesOnceAndThenFromTheEighthFrame) {
  buttons[0].Activate(false);
  script::KeyDown(Key::Tab);
  // The first frame moves the focus, the next six hold it, and from the eighth on it moves in each
  // frame.
  for (const int expected : {1, 1, 1, 1, 1, 1, 1, 2, 3, 4}) {
    Frame();
    EXPECT_EQ(KeyboardFocus, &buttons[expected]);
  }
}

TEST_F(ControlTest, APartActivatesItsCompoundAndRaisesItsAncestors) {
  CPushButton part;
  part.Create(70, 0, 16, 16, "", &buttons[3]);
  Click(part);
  EXPECT_EQ(KeyboardFocus, &buttons[3]);
  EXPECT_EQ(root.Children().front(), &buttons[3]);
  // Raising changed the order of the children but not that of the ring, so Tab still goes from 3
  // to 4.
  Tap(Key::Tab);
  EXPECT_EQ(KeyboardFocus, &buttons[4]);
}

TEST_F(ControlTest, ADestroyedControlLeavesNoLinkBehind) {
  // Declared outside the block so that it outlives its parent. Its position then counts from the
  // screen's corner: (1, 2) instead of (6, 7).
  CLabel orphan;
  {
    CPushButton doomed;
    doomed.Create(5, 5, 64, 16, "", &root);
    orphan.Create(1, 2, 64, 16, "", &doomed);
    doomed.Activate(false);
    DropClaim = &doomed;
  }
  EXPECT_EQ(KeyboardFocus, nullptr);
  EXPECT_EQ(DropClaim, nullptr);
  EXPECT_EQ(TabRingHead, &buttons.back());
  EXPECT_EQ(orphan.GetScreenPos(), (Point{1, 2}));
  EXPECT_EQ(root.Children().size(), buttons.size());

  // The ring must have closed again over the gap, from the last button to the first.
  buttons.back().Activate(false);
  Tap(Key::Tab);
  EXPECT_EQ(KeyboardFocus, &buttons.front());
}

TEST_F(ControlTest, ACommandMayDestroyASiblingAndRetireItsOwnWindow) {
  struct Panel : CWindow {
    CPushButton button;
  };
  auto panel = std::make_unique<Panel>();
  auto sibling = std::make_unique<CLabel>();
  panel->Create(200, 200, 100, 60, "", &root);
  sibling->Create(0, 0, 0, 0, "", &root);
  panel->button.Create(8, 24, 64, 16, "", panel.get(), [&] {
    sibling.reset();
    // The running callback belongs to a button inside the panel, so the panel may not die before
    // the callback returns.
    DestroyAtFrameEnd(std::move(panel));
  });

  std::vector<std::size_t> extraChildren;
  afterInput = [&] { extraChildren.push_back(root.Children().size() - buttons.size()); };
  Click(panel->button);
  Frame();
  // Press frame: both are there. Release frame: the sibling is gone at once, the panel not yet.
  // Next frame: neither.
  EXPECT_THAT(extraChildren, ElementsAre(2, 1, 0));
}

}  // namespace
}  // namespace maravel
