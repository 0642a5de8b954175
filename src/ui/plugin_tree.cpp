// The tree's selection, renaming, layout and look. Its input has a file of its own.
#include "ui/plugin_tree.h"

#include <algorithm>
#include <utility>

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/data/language.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

constexpr int kRootIndent = kCellSize + 2;  // Past the scroll bar, which is on the left.
constexpr int kNameIndent = kCellSize + 4;
constexpr int kNameMargin = 2;
constexpr int kLongestName = 64;  // Bytes.

// Up to this version, surfaces were called scenes in Config.txt.
constexpr float kLastVersionWithSceneTree = 2.12f;

std::string BlockName(std::string_view typeName) { return std::string(typeName) + "PluginTree"; }

// Room for the bytes of the name and one more, at 6 pixels each: a name of 5 bytes gets 36. It
// follows the node's stored name, so it stays the same while the user types.
int EditWidth(const CPluginTreeNode& node) {
  return (static_cast<int>(node.Name().size()) + 1) * kTextHeight / 2;
}

// The node must have a parent and be shown. Siblings that are left out do not count, or a branch
// line would lead down to nothing.
bool HasNextSibling(const CPluginTreeNode& node) { return node.Parent()->ShownChildren().back() != &node; }

}  // namespace

void CPluginTree::Create(int left, int top, int width, int height, std::string_view text, CControl* parent,
                         CDirectoryListView* list, CPluginTreeOwner* owner) {
  CControl::Create(left, top, width, height, text, parent);
  list_ = list;
  owner_ = owner;
  // On a second Create the old nodes are about to be destroyed, so every pointer to them goes
  // first. Forget leaves the selection null here, as the root has no parent, until the new root
  // takes its place.
  if (root_) Forget(*root_);
  root_ = std::make_unique<CPluginTreeDir>(text, *this);
  selected_ = root_.get();
  JoinTabRing();
  scrollBar_.Create(0, 0, kCellSize, h, this);
  SetSize(width, height);
}

void CPluginTree::SetSize(int width, int height) {
  CControl::SetSize(width, height);
  scrollBar_.SetSize(kCellSize, h);
  // Whole rows only: a height of 100 gives a page of 6, and the last 4 pixels stay bare.
  scrollBar_.SetPage(h / kCellSize);
}

void CPluginTree::Read(DataReader& in, std::string_view typeName, float fileVersion,
                       const PluginFinder& find) {
  // A surface tree from a file of version 2.12 or older is read from the block ScenePluginTree, a
  // later one from SurfacePluginTree. Write uses the name as given.
  if (typeName == "Surface" && fileVersion <= kLastVersionWithSceneTree) typeName = "Scene";
  in.Begin(BlockName(typeName));
  root_->ReadContents(in, find);
  in.End();
}

void CPluginTree::Write(DataWriter& out, std::string_view typeName) const {
  out.Begin(BlockName(typeName));
  root_->WriteContents(out);
  out.End();
}

PluginTreeItem* CPluginTree::SelectedPlugin() const {
  return selected_ && selected_->AsFile() ? &selected_->AsFile()->Plugin() : nullptr;
}

void CPluginTree::SelectNode(CPluginTreeNode& node) {
  // Comes first because a committed name may sort the folder, and because a rename belongs to the
  // node that is about to lose the selection.
  EndRename(true);
  CPluginTreeNode* const before = selected_;
  selected_ = &node;
  if (CPluginTreeDir* const folder = node.AsFolder()) {
    folder->FillList();
    PreviewPluginSelected = false;
    return;
  }
  CControl* const listWindow = list_ ? list_->Parent() : nullptr;
  const bool listShown = listWindow && listWindow->shown;
  if (listWindow) listWindow->shown = false;
  PluginTreeItem& plugin = node.AsFile()->Plugin();
  // Choosing may show that the plugin cannot be used, so whether it is left out is asked only
  // afterwards.
  plugin.Choose();
  if (!plugin.IsLeftOut()) return;
  // As if it had never been there: the choice before it stays, with what showed it.
  selected_ = before;
  if (listWindow) listWindow->shown = listShown;
}

void CPluginTree::SelectPlugin(const PluginTreeItem* plugin) {
  if (!root_) return;
  CPluginTreeNode* const node = plugin ? plugin->TreeNode() : nullptr;
  // A plugin may have its node in another tree, and selecting that one here would mix the two.
  SelectNode(node && &node->Tree() == this ? *node : *root_);
  EnsureSelectedVisible();
}

void CPluginTree::EnsureSelectedVisible() {
  for (CPluginTreeDir* folder = selected_->Parent(); folder; folder = folder->Parent())
    folder->expanded = true;
  // The folders are open by now, so the node has a row. LayOut, run as an argument, gives the
  // scroll bar the new row count before it is asked to scroll.
  scrollBar_.ScrollIntoView(IndexOf(LayOut(), selected_));
}

void CPluginTree::BeginRename(CPluginTreeNode& node) {
  if (!node.CanEdit()) return;
  EndRename(true);
  // Skipped for a node already selected, so that renaming a plugin does not choose it again.
  if (selected_ != &node) SelectNode(node);
  EnsureSelectedVisible();
  // Set only after SelectNode, which would otherwise end this very rename.
  renamed_ = &node;
  renameEdit_.Begin(EditWidth(node), kLongestName, node.Name(), ImeMode::Off);
  Activate(false);
}

void CPluginTree::EndRename(bool commit) {
  // Cleared before anything else, so that a nested call finds no rename and returns.
  CPluginTreeNode* const node = std::exchange(renamed_, nullptr);
  if (!node) return;
  renameEdit_.End(ImeMode::Off);
  const std::string name = renameEdit_.GetText();
  // An empty name, or one that the node refuses, leaves the old name. SetName also sorts the node
  // into its new place.
  if (commit && !name.empty() && node->ApplyRename(name)) node->SetName(name);
}

CPopupMenu& CPluginTree::FolderMenu(CPluginTreeDir& parent, CPluginTreeDir* folder, CCommand rename) {
  // The items hold bare references to folders, which is why Forget empties this menu too.
  folderMenu_.Clear();
  folderMenu_.AddItem(LanguageTexts.CreateDir, [&parent] { parent.NewFolder(); });
  folderMenu_.AddItem(
      LanguageTexts.DeleteDir, [folder] { folder->Remove(); }, folder != nullptr);
  folderMenu_.AddItem(LanguageTexts.ChangeName, std::move(rename), folder != nullptr);
  return folderMenu_;
}

void CPluginTree::Forget(const CPluginTreeNode& node) {
  // Dropped without committing, and while the node still exists, since EndRename uses it.
  if (renamed_ && renamed_->IsWithin(node)) EndRename(false);
  if (selected_->IsWithin(node)) selected_ = node.Parent();
  press_ = Press::None;
  pressed_ = dropTarget_ = nullptr;
  folderMenu_.Clear();
  if (DraggedKind() == DragKind::TreeNode) FreeDragList();
  const CPluginTreeDir* const listed = list_ ? list_->Folder() : nullptr;
  // The list is emptied if it shows the folder that holds the node, or any folder that goes with
  // it.
  if (listed && (listed == node.Parent() || listed->IsWithin(node))) list_->Fill(nullptr);
}

void CPluginTree::Erase(CPluginTreeNode& node) {
  // Must come before TakeChild, whose result is discarded and so destroys the node with all below
  // it. The root cannot be erased, as it has no parent to take it from.
  Forget(node);
  node.Parent()->TakeChild(node);
}

std::vector<CPluginTree::Row> CPluginTree::Rows() const {
  std::vector<Row> rows;
  // A lambda cannot name itself, so it is handed itself as `self` to recurse.
  const auto add = [&](const auto& self, CPluginTreeNode& node, int depth) -> void {
    rows.push_back({&node, depth});
    const CPluginTreeDir* const folder = node.AsFolder();
    if (!folder || !folder->expanded) return;
    for (CPluginTreeNode* const child : folder->ShownChildren()) self(self, *child, depth + 1);
  };
  add(add, *root_, 0);
  return rows;
}

std::vector<CPluginTree::Row> CPluginTree::LayOut() {
  std::vector<Row> rows = Rows();
  scrollBar_.SetRange(static_cast<int>(rows.size()));
  return rows;
}

int CPluginTree::IndexOf(const std::vector<Row>& rows, const CPluginTreeNode* node) {
  const auto place = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.node == node; });
  return place == rows.end() ? -1 : static_cast<int>(place - rows.begin());
}

bool CPluginTree::IsInView(const std::vector<Row>& rows, int index) const {
  const int first = scrollBar_.Position();
  return index >= first && index < std::min(first + scrollBar_.Page(), static_cast<int>(rows.size()));
}

Point CPluginTree::RowOrigin(const std::vector<Row>& rows, int index) const {
  // With the scroll bar at 3, row 5 at depth 2 starts 18 + 32 = 50 pixels right of the tree's
  // corner and 32 below it.
  return GetScreenPos() +
         Point{kRootIndent + rows[index].depth * kCellSize, (index - scrollBar_.Position()) * kCellSize};
}

Rect CPluginTree::LabelRect(const CPluginTreeNode& node) const {
  const std::vector<Row> rows = Rows();
  const int index = IndexOf(rows, &node);
  return IsInView(rows, index) ? LabelRect(node, RowOrigin(rows, index)) : Rect{};
}

Rect CPluginTree::LabelRect(const CPluginTreeNode& node, Point origin) const {
  // The edit field's width replaces that of the text during a rename, so clicks on the field still
  // hit the label.
  const int name = &node == renamed_ ? EditWidth(node) + kNameMargin : TextWidth(node.Name());
  return {origin.x, origin.y, kNameIndent + name + kNameMargin, kCellSize};
}

// Empty for a node that has none.
Rect CPluginTree::ExpandBoxRect(CPluginTreeNode& node, Point origin) {
  // The root has no box, nor has a folder with nothing to show.
  const bool hasBox = node.Parent() && node.AsFolder() && !node.AsFolder()->ShownChildren().empty();
  return hasBox ? Rect{origin.x - kCellSize, origin.y, kCellSize, kCellSize} : Rect{};
}

void CPluginTree::Draw() {
  // A rename does not outlive the focus: what was typed so far is committed.
  if (!HasFocus()) EndRename(true);
  const std::vector<Row> rows = LayOut();
  for (int i = scrollBar_.Position(); IsInView(rows, i); ++i) {
    const Point origin = RowOrigin(rows, i);
    DrawBranches(*rows[i].node, origin);
    DrawNode(*rows[i].node, origin);
  }
  DrawChildren();
}

void CPluginTree::DrawBranches(CPluginTreeNode& node, Point origin) const {
  if (!node.Parent()) return;
  Rect cell{origin.x - kCellSize, origin.y, kCellSize, kCellSize};
  PaintCell(HasNextSibling(node) ? atlas::kTreeBranch : atlas::kTreeLastBranch, cell);
  // Each step moves one cell left, to the column of the next folder up, and draws a line if that
  // folder has a sibling further down. The walk stops below the root, which has no branch.
  for (const CPluginTreeNode* above = node.Parent(); above->Parent(); above = above->Parent()) {
    cell.x -= kCellSize;
    if (HasNextSibling(*above)) PaintCell(atlas::kTreeLine, cell);
  }

  if (const CPluginTreeDir* const folder = node.AsFolder()) {
    const Rect box = ExpandBoxRect(node, origin);
    const bool down = press_ == Press::ExpandBox && pressed_ == &node && box.Contains(Pointer.position);
    // Painted over the branch. For a folder without a box the rectangle is empty, and nothing is
    // painted.
    PaintCell((folder->expanded ? atlas::kCollapse : atlas::kExpand).Offset(0, down ? 1 : 0), box);
  }
}

void CPluginTree::DrawNode(CPluginTreeNode& node, Point origin) {
  const auto& style = CurrentStyle().pluginTree;
  const bool selected = &node == selected_;
  const bool lit = selected || (&node == dropTarget_ && DropClaim == this);
  const int inset = kNameIndent - kNameMargin;
  // Starts 2 pixels before the name and ends 2 after it: a name 40 wide has a label of 62 and a
  // base of 44.
  const Rect base{origin.x + inset, origin.y, LabelRect(node, origin).width - inset, kCellSize};
  const CornerColors& baseColors = lit ? style.selectedBaseColor : style.defaultBaseColor;

  // A first corner of 0 means that the skin has no base here.
  if (baseColors[0] != 0) PaintGradient(base, baseColors);
  if (selected && HasFocus()) PaintOutline(base, style.focusFrameColor);
  node.GetIcon(selected).Paint({origin.x, origin.y, kCellSize, kCellSize});

  const Point name = origin + Point{kNameIndent, (kCellSize - kTextHeight) / 2};
  if (&node == renamed_) return renameEdit_.Draw(name + Point{1, 0});
  PaintText(node.Name(), name, lit && node.AsFolder() ? style.selectedFontColor : style.defaultFontColor);
}

void CPluginTree::DrawDragImages() {
  // The dragged node is the selected one, as TakeLeftHold starts no other drag. Its icon is
  // centred on the pointer.
  DrawNode(*selected_, Pointer.position - Point{kCellSize / 2, kCellSize / 2});
}

}  // namespace maravel
