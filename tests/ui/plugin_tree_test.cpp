/*
 * Checks how the plugin tree reads, writes and rearranges its folders, and how it works with the
 * list window that shows the selected folder. The fixture starts from kBlock with the root
 * selected and the keyboard on the tree. Tests act through screen points derived from node names
 * or list rows, then compare OutlineOf for the structure or Written for the text. Replace rebuilds
 * the tree from another text and keeps the plugins.
 */
#include "ui/plugin_tree.h"

#include <gtest/gtest.h>

#include "foundation/data/language.h"
#include "support/interface.h"
#include "support/plugin_browser.h"
#include "ui/modal_boxes.h"

namespace maravel {
namespace {

// The text is in the writer's own form, with folders before plugins and both sorted without regard
// to case, because several tests compare Written with it character by character.
constexpr const char* kBlock =
    "RailPluginTree{\n"
    "\tExpand = yes;\n"
    "\tDirectory \"Main\"{\n"
    "\t\tExpand = yes;\n"
    "\t\tDirectory \"Old\"{\n"
    "\t\t\tExpand = no;\n"
    "\t\t\tFile = Rail, \"bull\";\n"
    "\t\t}\n"
    "\t\tFile = Rail, \"slab\";\n"
    "\t}\n"
    "\tDirectory \"Toy\"{\n"
    "\t\tExpand = yes;\n"
    "\t}\n"
    "\tFile = Rail, \"narrow\";\n"
    "\tFile = Rail, \"Wide\";\n"
    "}\n\n";

std::string OutlineOf(const CPluginTreeDir& folder) {
  std::string outline;
  for (const auto& child : folder.Children()) {
    outline += (outline.empty() ? "" : " ") + child->Name();
    // An empty folder still gets its brackets, which tells it from a plugin: kBlock gives
    // Main(Old(bull) slab) Toy() narrow Wide.
    if (child->AsFolder()) outline += "(" + OutlineOf(*child->AsFolder()) + ")";
  }
  return outline;
}

// Searches depth first and returns the first node of that name, the start node included, or null.
// Node dereferences the result, so a test may only ask it for names that are in the tree.
CPluginTreeNode* FindNode(CPluginTreeNode& node, std::string_view name) {
  if (node.Name() == name) return &node;
  if (!node.AsFolder()) return nullptr;
  for (const auto& child : node.AsFolder()->Children()) {
    if (CPluginTreeNode* const found = FindNode(*child, name)) return found;
  }
  return nullptr;
}

class PluginTreeTest : public testing::Test, public InterfaceRig, public PluginBrowser {
 protected:
  PluginTreeTest() {
    Create({0, 0, 640, 480}, {300, 20, 300, 200}, &root, {"bull", "slab", "narrow", "Wide"});
    Read(kBlock);
    tree.Root()->Select();
    tree.Activate(false);
  }

  void Replace(const std::string& text, std::string_view typeName = "Rail", float version = kMaravelVersion) {
    tree.Create(0, 0, 640, 480, "Rail plugins", &root, &list, this);
    Read(text, typeName, version);
  }

  std::string Outline() const { return OutlineOf(*tree.Root()); }
  CPluginTreeNode& Node(std::string_view name) { return *FindNode(*tree.Root(), name); }
  Point Label(std::string_view name) {
    const Rect label = tree.LabelRect(Node(name));
    return {label.x + 24, label.y + 8};
  }
  Point ExpandBox(std::string_view name) { return Label(name) - Point{32, 0}; }
  Point ListRow(int index) const { return list.GetScreenPos() + Point{40, 24 + 16 * index}; }

  void ChooseFromMenu(Point at, int item) {
    ClickAt(at, MouseButton::Right);
    ASSERT_NE(OpenPopupMenu, nullptr);
    const Rect area = OpenPopupMenu->ItemArea(item);
    ClickAt({area.x + 8, area.y + 8});
  }

  void TypeName(std::string_view name) {
    Type(name);
    Tap(Key::Enter);
  }
};

TEST_F(PluginTreeTest, WritesWhatItRead) { EXPECT_EQ(Written(), kBlock); }

TEST_F(PluginTreeTest, ReadingSortsAndDropsUnknownAndRepeatedPlugins) {
  // The first mention of slab counts, so the one in b is dropped, as is the unknown gone. Two
  // single quotes in the text stand for one double quote.
  Replace(R"(RailPluginTree{ Expand = yes; File = Rail, "slab"; File = Rail, "gone";
    Directory "b"{ Expand = no; File = Rail, "slab"; } Directory "A ''1''"{ Expand = no; } Directory "c"{ Expand = no; } })");
  EXPECT_EQ(Outline(), "A \"1\"() b() c() slab");
  Replace(Written());
  EXPECT_EQ(Outline(), "A \"1\"() b() c() slab");
}

TEST_F(PluginTreeTest, NamesWithQuotesKeepTheirFolder) {
  plugins.emplace_back("12\" gauge");
  plugins.emplace_back("15'' gauge");
  Replace("RailPluginTree{ Expand = yes; }");
  // The text spells both names with two single quotes, though one plugin really has a double
  // quote, so both readings must be tried. A miss returns slab instead of null, so the tree cannot
  // take a result as proof of a match; slab must not show up in the outline.
  DataReader in(R"(RailPluginTree{ Expand = yes; Directory "d"{ Expand = yes;
    File = Rail, "12'' gauge"; File = Rail, "15'' gauge"; } })");
  // As in the browsers, a default stands in for an unknown name.
  tree.Read(in, "Rail", kMaravelVersion,
            [this](const std::string&, const std::string& id) { return Find(id) ? Find(id) : Find("slab"); });
  EXPECT_EQ(Outline(), "d(12\" gauge 15'' gauge)");
  Replace(Written());
  EXPECT_EQ(Outline(), "d(12\" gauge 15'' gauge)");
}

TEST_F(PluginTreeTest, OldFilesCallSurfacesScenes) {
  EXPECT_NO_THROW(Replace("ScenePluginTree{ Expand = yes; }", "Surface", 2.12f));
  EXPECT_NO_THROW(Replace("SurfacePluginTree{ Expand = yes; }", "Surface", 2.13f));
  EXPECT_THROW(Replace("ScenePluginTree{ Expand = yes; }", "Surface", 2.13f), CSynErr);
}

TEST_F(PluginTreeTest, AMalformedBlockIsASyntaxError) {
  std::string bottomless = "Expand = yes;";
  // This many open folders must end in CSynErr like the other cases; a reader that recursed
  // without a limit could run out of stack first.
  for (int i = 0; i < 100000; ++i) bottomless += "Directory \"d\"{ Expand = yes;";
  for (const std::string& body :
       {std::string("}"), std::string("Expand = yes; File = Rail \"slab\"; }"),
        std::string("Expand = yes; Directory x{ } }"), std::string("Expand = yes; Directory \"d\"{ } }"),
        std::string("Expand = yes;"), bottomless}) {
    EXPECT_THROW(Replace("RailPluginTree{" + body), CSynErr) << body.substr(0, 60);
  }
}

TEST_F(PluginTreeTest, APluginHidesTheListAndAFolderFillsIt) {
  ClickAt(Label("slab"));
  EXPECT_EQ(Find("slab")->timesChosen, 1);
  EXPECT_FALSE(window.shown);
  ClickAt(Label("slab"));
  EXPECT_EQ(activated, Find("slab"));

  ClickAt(Label("Main"));
  EXPECT_TRUE(window.shown);
  EXPECT_FALSE(PreviewPluginSelected);
  ASSERT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.GetItem(1)->columns, (std::vector<std::string>{"slab", "slab", "Maravel"}));
  ClickAt(ListRow(0));
  ClickAt(ListRow(0));
  EXPECT_EQ(list.Folder(), &Node("Old"));
}

TEST_F(PluginTreeTest, KeysWalkTheRowsAndStopAtTheEnds) {
  // The first Left closes the root, so the next Left and Down find nowhere to go; one Right opens
  // it and another enters it. On an open folder Left closes it, and on a plugin it goes to the
  // parent.
  const std::pair<Key, const char*> steps[] = {{Key::Up, "Rail plugins"},   {Key::Backspace, "Rail plugins"},
                                               {Key::Left, "Rail plugins"}, {Key::Left, "Rail plugins"},
                                               {Key::Down, "Rail plugins"}, {Key::Right, "Rail plugins"},
                                               {Key::Right, "Main"},        {Key::Down, "Old"},
                                               {Key::Right, "Old"},         {Key::Down, "bull"},
                                               {Key::Left, "Old"},          {Key::Backspace, "Main"},
                                               {Key::Left, "Main"},         {Key::Down, "Toy"}};
  for (const auto& [key, expected] : steps) {
    Tap(key);
    EXPECT_EQ(tree.Selected()->Name(), expected);
  }
  Hold(Key::Down, 30);
  EXPECT_EQ(tree.SelectedPlugin(), Find("Wide"));
}

TEST_F(PluginTreeTest, TheSelectionIsNeverLeftOutOfSight) {
  tree.SetSize(640, 48);
  tree.SelectPlugin(Find("bull"));
  // Three rows of 16 fit, and selecting bull opens Old and scrolls just far enough for bull to be
  // the third.
  EXPECT_EQ(tree.LabelRect(Node("bull")).y, 32);
  ClickAt(ExpandBox("Main"));
  EXPECT_FALSE(Node("Main").AsFolder()->expanded);
  EXPECT_EQ(tree.Selected(), &Node("Main"));
  // Keeps the click on the expand box from counting as the first half of the double click.
  Frame(20);
  ClickAt(Label("Main"));
  ClickAt(Label("Main"));
  EXPECT_TRUE(Node("Main").AsFolder()->expanded);
}

TEST_F(PluginTreeTest, DraggedPluginsAndFoldersStayWhereTheyWereDropped) {
  Drag(Label("narrow"), Label("Toy"));
  // A drop on a plugin goes into the folder that holds it, so Old lands in Toy.
  Drag(Label("Old"), Label("narrow"));
  EXPECT_EQ(Outline(), "Main(slab) Toy(Old(bull) narrow) Wide");
  Replace(Written());
  EXPECT_EQ(Outline(), "Main(slab) Toy(Old(bull) narrow) Wide");
}

TEST_F(PluginTreeTest, RowsOfTheListDropOnItsFoldersAndOnTheTree) {
  list.SelectRange(2, 3, false);
  Drag(ListRow(3), ListRow(1));
  EXPECT_EQ(Outline(), "Main(Old(bull) slab) Toy(narrow Wide)");
  // The list shows the root, whose second row is still Toy; once that has moved into Old, Main is
  // the one row left.
  Drag(ListRow(1), Label("Old"));
  EXPECT_EQ(Outline(), "Main(Old(Toy(narrow Wide) bull) slab)");
  EXPECT_EQ(list.RowCount(), 1);
}

TEST_F(PluginTreeTest, ADropOnTheListDoesNotFallThroughToTheTreeBeneath) {
  window.x = 0;
  window.y = -50;
  list.Activate(false);
  // The list window now covers the tree, and the drop point is over Toy's label as well. Had the
  // tree taken the drop, Wide would be inside Toy.
  Drag(ListRow(3), Label("Toy") + Point{0, 6});
  EXPECT_EQ(Written(), kBlock);
}

TEST_F(PluginTreeTest, AFolderCannotGoInsideItself) {
  Drag(Label("Main"), Label("Old"));
  const auto* box = dynamic_cast<CMessageBox*>(CurrentModalBox());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Text(), LanguageTexts.DestIsSubdirOfSrc);
  EXPECT_EQ(Written(), kBlock);
}

TEST_F(PluginTreeTest, TheFolderMenuCreatesRenamesAndDeletes) {
  ChooseFromMenu(Label("Rail plugins"), 0);
  TypeName("zoo");
  ChooseFromMenu(Label("Toy"), 2);
  TypeName("a");
  ChooseFromMenu(Label("Main"), 1);
  EXPECT_EQ(Outline(), "a() Old(bull) zoo() narrow slab Wide");

  ChooseFromMenu(ListRow(0), 2);
  TypeName("p");
  // Renaming a to p sorted it behind Old, so the first row is now Old, and deleting it moves bull
  // up to the root.
  ChooseFromMenu(ListRow(0), 1);
  EXPECT_EQ(Outline(), "p() zoo() bull narrow slab Wide");
  EXPECT_EQ(list.RowCount(), 6);

  ChooseFromMenu(Label("Rail plugins"), 1);
  EXPECT_NE(OpenPopupMenu, nullptr);
}

TEST_F(PluginTreeTest, OnlyAPluginThatAllowsItIsRenamedOrDeleted) {
  for (const bool editable : {false, true}) {
    Find("Wide")->editable = editable;
    ClickAt(Label("Wide"));
    Frame(20);
    ClickAt(Label("Wide"));
    Frame(15);
    ASSERT_EQ(tree.IsRenaming(), editable);
    if (editable) TypeName("broad");
    EXPECT_EQ(tree.Selected()->Name(), editable ? "broad" : "Wide");
    Tap(Key::Delete);
    EXPECT_EQ(Find("Wide")->TreeNode() == nullptr, editable);
    // The pause and the step to another row make the next round's first click a fresh selection,
    // not the slow second click that starts a rename.
    Frame(20);
    Tap(Key::Up);
  }
}

TEST_F(PluginTreeTest, APluginMayBeDestroyedInTheMiddleOfADrag) {
  PressAt(Label("Wide"));
  MoveTo(Label("Toy"));
  // Destroys Wide while it is being dragged. Its node must leave both the tree and the drag, and
  // the selection falls back to the root.
  plugins.pop_back();
  ReleaseAt(Label("Toy"));
  EXPECT_EQ(Outline(), "Main(Old(bull) slab) Toy() narrow");
  EXPECT_EQ(tree.Selected(), tree.Root());
}

}  // namespace
}  // namespace maravel
