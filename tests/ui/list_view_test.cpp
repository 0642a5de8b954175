/*
 * Drives a list view with scripted mouse, keys and frames, then compares its selection, scroll
 * position, column widths and reported events. Build fills the list, Row turns a row index into a
 * screen point, and RecordingList writes down the hooks it receives. Row uses the current scroll
 * position, so a point has to be fetched again once the list has scrolled. Build may run several
 * times in one test and then starts the same list anew.
 */
#include "ui/list_view.h"

#include <gmock/gmock.h>

#include "support/interface.h"
#include "ui/popup_menu.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct RecordingList : CListView {
  bool OnRename(CListViewItem&, const std::string& text) override { return text != "no"; }
  void OnRenamed(CListViewItem& row) override {
    // Clearing comes before row.Text() is read, so the row has to outlive its removal from the
    // list until the hook returns.
    if (clearsWhenRenamed) Clear();
    events.push_back("renamed " + row.Text());
  }
  bool CanDropOn(CListViewItem& row) override { return row.Data<int>() == 3; }
  void OnDrop(CListViewItem& row) override {
    events.push_back("drop on " + row.Text());
    dropped = DragItemsAs<int>();
  }
  void OnItemActivate(CListViewItem& row) override { events.push_back("activate " + row.Text()); }

  std::vector<std::string> events;
  std::vector<int> dropped;
  bool clearsWhenRenamed = false;
};

// Shows ten of its thirty rows, which are called r0, r1 and so on.
class ListViewTest : public testing::Test, public InterfaceRig {
 protected:
  void Build(ListOptions options = {}, CPopupProvider provider = {}) {
    list.Create(100, 100, 316, 136, &root, {"A", "B", "C"}, options, std::move(provider));
    for (int i = 0; i < 30; ++i) list.AddTextItem({"r" + std::to_string(i), "b"}, i);
  }

  // Rows start at y 116, below a header of 16, and are 12 high; the 3 keeps the point inside the
  // row. With row 2 on top, row 5 is at 116 + 3 * 12 + 3 = 155.
  Point Row(int index) const { return {150, 116 + (index - list.FirstVisibleRow()) * 12 + 3}; }

  void ClickWith(std::initializer_list<Key> modifiers, int index) {
    for (const Key key : modifiers) script::KeyDown(key);
    ClickAt(Row(index));
    for (const Key key : modifiers) script::KeyUp(key);
    Frame();
  }

  std::vector<int> Selection() const {
    std::vector<int> selection;
    for (int i = 0; i < list.RowCount(); ++i) {
      if (list.GetItem(i)->selected) selection.push_back(i);
    }
    return selection;
  }

  std::vector<int> Widths() const { return {list.Header(0).w, list.Header(1).w, list.Header(2).w}; }

  RecordingList list;
};

TEST_F(ListViewTest, ShiftAndCtrlBuildAMultipleSelection) {
  for (const DragKind kind : {DragKind::None, DragKind::Car}) {
    Build({.dragKind = kind, .multiSelect = true});
    ClickAt(Row(1));
    ClickWith({Key::LeftShift}, 3);
    EXPECT_THAT(Selection(), ElementsAre(1, 2, 3));
    ClickWith({Key::LeftCtrl}, 2);
    ClickWith({Key::LeftCtrl}, 6);
    EXPECT_THAT(Selection(), ElementsAre(1, 3, 6));
    // Ctrl with Shift adds the range from the last Ctrl-click, 6, up to 8 and keeps 1 and 3.
    ClickWith({Key::LeftCtrl, Key::LeftShift}, 8);
    EXPECT_THAT(Selection(), ElementsAre(1, 3, 6, 7, 8));
    ClickAt(Row(3));
    EXPECT_THAT(Selection(), ElementsAre(3));
  }
}

TEST_F(ListViewTest, ASingleSelectionListNeverHasTwo) {
  Build({.dragKind = DragKind::Car});
  ClickAt(Row(1));
  ClickWith({Key::LeftCtrl}, 4);
  EXPECT_THAT(Selection(), ElementsAre(4));
  ClickWith({Key::LeftShift}, 6);
  EXPECT_EQ(list.SelectedData<int>(), 6);
  ClickWith({Key::LeftCtrl}, 6);
  EXPECT_THAT(Selection(), IsEmpty());
}

TEST_F(ListViewTest, KeysWalkRepeatAndScroll) {
  Build({.multiSelect = true});
  ClickAt(Row(7));
  Hold(Key::Down, 10);  // Acts in frames 1, 8, 9 and 10.
  EXPECT_THAT(Selection(), ElementsAre(11));
  // Four steps lead from row 7 to 11, and with ten rows in view row 11 is the last one when row 2
  // is the first.
  EXPECT_EQ(list.FirstVisibleRow(), 2);
  Tap(Key::LeftShift, Key::Up);
  // Ctrl moves the current row from 10 to 8 and leaves the selection alone; Space then adds row 8.
  Tap(Key::LeftCtrl, Key::Up);
  Tap(Key::LeftCtrl, Key::Up);
  Tap(Key::LeftCtrl, Key::Space);
  EXPECT_THAT(Selection(), ElementsAre(8, 10, 11));
  Tap(Key::Enter);
  EXPECT_THAT(list.events, ElementsAre("activate r8"));
  script::TurnWheel(-1);
  Frame();
  EXPECT_EQ(list.FirstVisibleRow(), 5);
  Hold(Key::Up, 40);
  EXPECT_THAT(Selection(), ElementsAre(0));
}

TEST_F(ListViewTest, AQuickSecondClickActivatesAndASlowOneRenames) {
  Build({.renamable = true});
  ClickAt(Row(2));
  Frame(12);
  ClickAt(Row(2));  // Fourteen frames from release to release.
  Frame(20);
  EXPECT_THAT(list.events, ElementsAre("activate r2"));
  EXPECT_FALSE(list.IsRenaming());

  ClickAt(Row(4));
  // One frame more than above makes fifteen from release to release, which is no longer a double
  // click. The rename then waits another fifteen frames.
  Frame(13);
  ClickAt(Row(4));
  Frame(14);
  EXPECT_FALSE(list.IsRenaming());
  Frame();
  ASSERT_TRUE(list.IsRenaming());
  Type("yard");
  Tap(Key::Enter);
  EXPECT_THAT(list.events, ElementsAre("activate r2", "renamed yard"));
  EXPECT_FALSE(TextEditingFlag);
}

TEST_F(ListViewTest, EveryWayOutOfARename) {
  // Enter, a click elsewhere and lost focus keep the typed name, unless it is empty or OnRename
  // refuses it; Escape drops it. Removing the edited row ends the rename too, and r2 moves up to
  // index 1.
  const struct {
    const char* typed;
    std::function<void()> leave;
    const char* result;
  } cases[] = {
      {"a", [&] { Tap(Key::Escape); }, "r1"},   {"", [&] { Tap(Key::Enter); }, "r1"},
      {"no", [&] { Tap(Key::Enter); }, "r1"},   {"b", [&] { ClickAt({5, 5}); }, "b"},
      {"c", [&] { ClickAt(Row(5)); }, "c"},     {"d", [&] { root.Activate(false); }, "d"},
      {"e", [&] { list.RemoveItem(1); }, "r2"},
  };
  for (const auto& [typed, leave, result] : cases) {
    Build({.renamable = true});
    ClickAt(Row(1));
    Tap(Key::LeftCtrl, Key::F2);
    // Clears the old name, without which the case that types nothing would submit r1 unchanged.
    Tap(Key::Delete);
    Type(typed);
    leave();
    Frame();
    EXPECT_FALSE(list.IsRenaming()) << typed;
    EXPECT_EQ(list.GetItem(1)->Text(), result);
  }
}

TEST_F(ListViewTest, AHookMayClearTheListThatCalledIt) {
  Build({.renamable = true});
  list.clearsWhenRenamed = true;
  list.GetItem(20)->Edit();
  EXPECT_EQ(list.FirstVisibleRow(), 11);
  Type("x");
  Tap(Key::Enter);
  EXPECT_THAT(list.events, ElementsAre("renamed x"));
  EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(ListViewTest, SevenPixelsDragTheSelectionOntoARowThatAcceptsIt) {
  Build({.dragKind = DragKind::Car, .multiSelect = true});
  list.SelectRange(5, 6, false);
  PressAt(Row(5));
  // Both axes count together: 4 + 2 is one pixel short, 5 + 2 starts the drag.
  MoveTo(Row(5) + Point{4, 2});
  EXPECT_EQ(DraggedKind(), DragKind::None);
  MoveTo(Row(5) + Point{5, 2});
  EXPECT_EQ(DraggedKind(), DragKind::Car);
  ReleaseAt(Row(2));
  EXPECT_THAT(list.events, IsEmpty());

  // Pressing a row that is already selected keeps the whole selection, so both rows travel.
  Drag(Row(6), Row(3));
  EXPECT_THAT(list.events, ElementsAre("drop on r3"));
  EXPECT_THAT(list.dropped, ElementsAre(5, 6));
}

TEST_F(ListViewTest, ReorderingScrollsAtTheEdgeAndIsReportedOnce) {
  Build({.dragKind = DragKind::Car, .reorderable = true});
  PressAt(Row(1));
  MoveTo({150, 234});
  Frame(18);
  EXPECT_EQ(list.FirstVisibleRow(), 3);
  ReleaseAt({150, 234});
  const auto move = list.TakeMove();
  ASSERT_TRUE(move);
  // The pointer is in the lower half of the tenth visible row, which is row 3 + 9 = 12, so the gap
  // is before 13. Taking row 1 out moves that gap up by one, to 12.
  EXPECT_EQ(move->from, 1);
  EXPECT_EQ(move->before, 13);
  EXPECT_EQ(move->Destination(), 12);
  EXPECT_FALSE(list.TakeMove());
}

TEST_F(ListViewTest, TheCurrentRowAndTheAnchorMoveWithTheirRows) {
  Build({.multiSelect = true});
  list.Select(5);
  list.RemoveItem(0);
  list.RemoveItem(0);
  // Row r5 goes from index 5 to 3 by the two removals and to 4 by the insertion above it.
  list.AddTextItem({"new"}, {}, 1);
  EXPECT_EQ(list.GetItem(list.CurrentIndex())->Text(), "r5");
  ClickWith({Key::LeftShift}, 6);
  EXPECT_THAT(Selection(), ElementsAre(4, 5, 6));

  list.Select(28);
  list.RemoveItem(28);
  EXPECT_EQ(list.CurrentIndex(), 27);
}

TEST_F(ListViewTest, ColumnsShareTheWidthFromTheRight) {
  Build();
  // The list starts at x 100, so the drag asks for a first column 200 wide. The columns share 300
  // pixels: the last one shrinks to 16 first, then the middle one gives up the rest.
  Drag({200, 105}, {300, 105});
  EXPECT_THAT(Widths(), ElementsAre(200, 84, 16));
  list.SetColumnWidth(0, 1000);
  EXPECT_THAT(Widths(), ElementsAre(268, 16, 16));
  list.SetColumnWidth(0, 0);
  EXPECT_THAT(Widths(), ElementsAre(16, 16, 268));
  list.SetSize(716, 136);
  EXPECT_THAT(Widths(), ElementsAre(16, 172, 512));
  EXPECT_EQ(list.Header(2).x, 188);
}

TEST_F(ListViewTest, ARightClickSelectsAndAsksForAMenu) {
  CPopupMenu menu;
  std::vector<int> asked;
  Build({}, [&](CListViewItem* row) {
    asked.push_back(list.IndexOf(row));
    return row ? &menu : nullptr;
  });
  menu.AddItem("Rename", list.RenameCommand());
  while (list.RowCount() > 4) list.RemoveItem(4);

  // Four rows are left, so this click lands below them: the provider gets null, recorded as -1,
  // and returns no menu.
  ClickAt(Row(8), MouseButton::Right);
  EXPECT_EQ(OpenPopupMenu, nullptr);
  ClickAt(Row(2), MouseButton::Right);
  ClickAt(Row(2) + Point{10, 12});
  EXPECT_THAT(asked, ElementsAre(-1, 2));
  EXPECT_THAT(Selection(), ElementsAre(2));
  EXPECT_TRUE(list.IsRenaming());
}

}  // namespace
}  // namespace maravel
