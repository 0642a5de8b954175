/*
 * Opens nested popup menus at fixed points, moves and clicks through them, and collects a letter
 * in chosen for each command that runs. The expected areas follow from rows 16 high with 8 above
 * and below, and a width of 6 for each letter of the longest text plus 24.
 */
#include "ui/popup_menu.h"

#include <gtest/gtest.h>

#include "support/interface.h"
#include "ui/buttons.h"

namespace maravel {
namespace {

class PopupMenuTest : public testing::Test, public InterfaceRig {
 protected:
  PopupMenuTest() {
    menu.AddItem("Leaf", Note('l'));
    menu.AddSeparator();
    menu.AddItem("Disabled", Note('d'), false);
    // The pointers are kept while more items are added, so AddItem must not move the sub-menus it
    // made before.
    first = &menu.AddItem("First");
    second = &menu.AddItem("Second");
    first->AddItem("One", Note('1'));
    inner = &second->AddItem("Inner");
    inner->AddItem("Deep", Note('x'));
    inner->AddItem("Dead", Note('y'), false);
  }

  CCommand Note(char letter) {
    return [this, letter] { chosen += letter; };
  }

  static Point Item(const CPopupMenu& of, int index) {
    const Rect area = of.ItemArea(index);
    return {area.x + area.width / 2, area.y + 8};
  }

  CPopupMenu menu;
  CPopupMenu *first, *second, *inner;
  std::string chosen;
};

TEST_F(PopupMenuTest, WalksDownNestedMenusAndChoosesOnRelease) {
  menu.Open({100, 100});
  EXPECT_EQ(menu.Area(), (Rect{100, 100, 8 * 6 + 24, 96}));
  MoveTo(Item(menu, 3));
  EXPECT_EQ(first->Area(), (Rect{168, 156, 42, 32}));
  MoveTo(Item(menu, 4));
  MoveTo(Item(*second, 0));
  PressAt(Item(*inner, 0));
  EXPECT_EQ(chosen, "");
  ReleaseAt(Item(*inner, 0));
  EXPECT_EQ(chosen, "x");
  EXPECT_EQ(OpenPopupMenu, nullptr);
}

TEST_F(PopupMenuTest, OnlyAnEnabledLeafCanBeChosen) {
  menu.Open({100, 100});
  // A separator, a disabled item and an item with a sub-menu: a click on them leaves the menu
  // open.
  for (const int index : {1, 2, 3}) ClickAt(Item(menu, index));
  EXPECT_EQ(OpenPopupMenu, &menu);
  ClickAt(Item(menu, 0), MouseButton::Right);
  EXPECT_EQ(chosen, "l");
}

TEST_F(PopupMenuTest, TurnsAboutAtTheScreenEdgesAndSubMenusFollow) {
  menu.Open({600, 450});
  EXPECT_EQ(menu.Area(), (Rect{528, 354, 72, 96}));
  MoveTo(Item(menu, 3));
  // To the right it would just fit, at 596 + 42 = 638, but the sub-menu keeps to the side its
  // parent turned to. Its bottom lines up with the item's: 410 + 16 - 32 = 394.
  EXPECT_EQ(first->Area(), (Rect{490, 394, 42, 32}));
}

TEST_F(PopupMenuTest, AMenuThatFoldsBackShieldsTheOneBeneathIt) {
  for (int i = 0; i < 3; ++i) menu.AddItem("Beneath", Note('b'));
  menu.Open({500, 100});
  MoveTo(Item(menu, 4));
  MoveTo(Item(*second, 0));
  // The inner menu does not fit on the right and folds back over the first one, where a Beneath
  // item lies under Dead. The disabled item must still absorb the click.
  ASSERT_TRUE(menu.Area().Contains(Item(*inner, 1)));
  ClickAt(Item(*inner, 1));
  EXPECT_EQ(chosen, "");
}

TEST_F(PopupMenuTest, APressBesideItClosesItAndStillReachesTheScreen) {
  CPushButton button;
  button.Create(0, 0, 64, 16, "OK", &root, Note('k'));
  menu.Open({100, 100});
  Click(button);
  EXPECT_EQ(OpenPopupMenu, nullptr);
  EXPECT_EQ(chosen, "k");

  menu.Open({100, 100});
  button.Activate(false);
  Frame();
  EXPECT_EQ(OpenPopupMenu, nullptr);
}

TEST_F(PopupMenuTest, ACommandMayDestroyItsMenuAndOpenAnother) {
  auto doomed = std::make_unique<CPopupMenu>();
  doomed->AddItem("Go", [&] {
    // The command destroys the menu that is running it, so nothing stored in that menu, the
    // command included, may be needed afterwards.
    doomed.reset();
    menu.Open({300, 300});
  });
  doomed->Open({100, 100});
  ClickAt(Item(*doomed, 0));
  EXPECT_EQ(OpenPopupMenu, &menu);
}

}  // namespace
}  // namespace maravel
