/*
 * Keeps the nodes of a plugin tree: folders that own their children, and files that each stand for
 * one plugin. A file node and its plugin point at each other, and whichever is destroyed first
 * clears the link. Nodes change the tree's selection, rename and contents through CPluginTree,
 * which drops its pointers to a node before the node is destroyed. Reading adds children at the
 * front and then restores their order; writing walks the same children back into nested blocks.
 */
#include "ui/plugin_tree_node.h"

#include <algorithm>

#include "foundation/core/text.h"
#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/data/language.h"
#include "ui/modal_boxes.h"
#include "ui/plugin_tree.h"

namespace maravel {
namespace {

constexpr int kDeepestFolder = 1000;  // Beyond any user's patience, and well within the stack.

bool ComesBefore(const std::unique_ptr<CPluginTreeNode>& a, const std::unique_ptr<CPluginTreeNode>& b) {
  // Folders come before plugins. Names that differ only in case count as equal, and the stable
  // sort leaves those in the order they had.
  if (!a->AsFolder() != !b->AsFolder()) return a->AsFolder() != nullptr;
  return CompareNoCase(a->Name(), b->Name()) < 0;
}

// Two apostrophes in the file stand for a double quote, or for themselves. A finder may answer an unknown
// name with the default plugin, so an answer alone does not tell which.
PluginTreeItem* FindWritten(const PluginFinder& find, const std::string& typeName,
                            const std::string& written) {
  PluginTreeItem* const plugin = find(typeName, written);
  const std::string id = UnescapeQuotes(written);
  // For a written My ''A'' the id is My "A". The first answer stands if nothing was unescaped, or
  // if a plugin's directory really has the apostrophes; otherwise the unescaped name is looked up.
  if (id == written || (plugin && EqualsNoCase(plugin->Label().id, written))) return plugin;
  return find(typeName, id);
}

}  // namespace

PluginTreeItem::~PluginTreeItem() {
  // Destroying the node sets treeNode_ to null, which works because the plugin's members still
  // exist here.
  if (treeNode_) treeNode_->Tree().Erase(*treeNode_);
}

CPluginTreeFile& PluginTreeItem::AddTreeItem(CPluginTreeDir& folder) {
  // The new node's constructor fills in treeNode_, so the return below is never null.
  if (!treeNode_) folder.AddChild(std::make_unique<CPluginTreeFile>(*this, folder.Tree()));
  return *treeNode_;
}

bool CPluginTreeNode::IsWithin(const CPluginTreeNode& ancestor) const {
  // A node counts as within itself.
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

void CPluginTreeNode::SetName(std::string_view name) {
  name_ = name;
  if (parent_) parent_->Sort();
}

void CPluginTreeNode::Select() {
  tree_.SelectNode(*this);
  tree_.EnsureSelectedVisible();
}

void CPluginTreeNode::Rename() { tree_.BeginRename(*this); }

void CPluginTreeNode::Remove() {
  // Kept because Erase destroys this node; nothing after it may touch a member.
  CPluginTreeDir* const folder = parent_;
  if (!folder) return;
  tree_.Erase(*this);
  folder->Select();
  folder->Tree().Activate(false);
}

std::vector<CPluginTreeNode*> CPluginTreeDir::ShownChildren() const {
  std::vector<CPluginTreeNode*> shown;
  for (const auto& child : children_) {
    // Those left out stay in children_, and so are still written to the file.
    if (!child->IsLeftOut()) shown.push_back(child.get());
  }
  return shown;
}

void CPluginTreeDir::AddChild(std::unique_ptr<CPluginTreeNode> node) {
  node->parent_ = this;
  // First, so that a caller finds the new node at children_.front() until the next sort.
  children_.insert(children_.begin(), std::move(node));
}

std::unique_ptr<CPluginTreeNode> CPluginTreeDir::TakeChild(const CPluginTreeNode& node) {
  const auto place = std::find_if(children_.begin(), children_.end(),
                                  [&](const auto& child) { return child.get() == &node; });
  // The node must be a child of this folder, as the place is not checked. Its parent_ still points
  // here until AddChild gives it a new one.
  std::unique_ptr<CPluginTreeNode> taken = std::move(*place);
  children_.erase(place);
  return taken;
}

void CPluginTreeDir::Sort(bool recursive) {
  std::stable_sort(children_.begin(), children_.end(), ComesBefore);
  if (!recursive) return;
  for (const auto& child : children_) {
    if (CPluginTreeDir* const folder = child->AsFolder()) folder->Sort(true);
  }
}

void CPluginTreeDir::NewFolder() {
  AddChild(std::make_unique<CPluginTreeDir>(LanguageTexts.NewDir, Tree()));
  children_.front()->Rename();
}

void CPluginTreeDir::DropOn() {
  if (DraggedKind() != DragKind::TreeNode) return;
  const auto nodes = DragItemsAs<CPluginTreeNode*>();
  if (nodes.empty() || nodes.front()->Parent() == this) return;
  // Moving a folder into one below it would cut both off from the root in a ring: with B inside A,
  // A cannot be dropped on B.
  if (std::any_of(nodes.begin(), nodes.end(), [&](const CPluginTreeNode* node) { return IsWithin(*node); })) {
    ShowError(LanguageTexts.DestIsSubdirOfSrc);
    return;
  }

  for (CPluginTreeNode* node : nodes) AddChild(node->Parent()->TakeChild(*node));
  Sort();
  PlaySkinSound(SkinSound::MouseUp);
  FreeDragList();
  // The selected folder may have gained or lost a child, so its list is filled again.
  if (CPluginTreeDir* const shown = Tree().Selected()->AsFolder()) shown->FillList();
}

void CPluginTreeDir::FillList() {
  CDirectoryListView* const list = Tree().list_;
  if (!list) return;
  list->Fill(this);
  if (list->Parent()) list->Parent()->shown = true;
}

void CPluginTreeDir::Remove() {
  // The root stays. Any other folder first hands its children to its parent, so that they outlive
  // it: taken from the last and put in front, a, b, c arrive as a, b, c.
  if (!Parent()) return;
  while (!children_.empty()) Parent()->AddChild(TakeChild(*children_.back()));
  Parent()->Sort();
  CPluginTreeNode::Remove();
}

Icon CPluginTreeDir::GetIcon(bool selected) const {
  return selected ? atlas::kSelectedFolder : atlas::kFolder;
}

void CPluginTreeDir::AddToList(CListView& list) {
  list.AddIconItem({Name()}, GetIcon(false), static_cast<CPluginTreeNode*>(this));
}

void CPluginTreeDir::ReadContents(DataReader& in, const PluginFinder& find, int depth) {
  // Each level of folders is one more call, so the file must not set the depth without limit.
  if (depth > kDeepestFolder) in.Fail();
  expanded = in.Require<bool>("Expand");
  while (true) {
    if (in.TryKey("File")) {
      ReadFile(in, find);
    } else if (const auto name = in.TryBeginNamed("Directory")) {
      AddChild(std::make_unique<CPluginTreeDir>(UnescapeQuotes(*name), Tree()));
      // The folder just added is still the first child, and its whole block is read before the
      // next sibling.
      children_.front()->AsFolder()->ReadContents(in, find, depth + 1);
      in.End();
    } else {
      break;
    }
  }
  // Back into the order of the file, so that equal names do not change places at every start.
  std::reverse(children_.begin(), children_.end());
  Sort();
}

void CPluginTreeDir::ReadFile(DataReader& in, const PluginFinder& find) {
  const auto typeName = in.Value<Identifier>();
  in.Symbol(',');
  const auto id = in.Value<std::string>();
  in.Symbol(';');
  // Looked up only after the entry has been read to its end, so an unknown plugin does not upset
  // the reading of the next one.
  if (PluginTreeItem* const plugin = FindWritten(find, typeName.text, id)) plugin->AddTreeItem(*this);
}

void CPluginTreeDir::WriteContents(DataWriter& out) const {
  out.Write("Expand", expanded);
  // Goes through all children, not just those shown, so that a plugin left out keeps its place.
  for (const auto& child : children_) child->WriteBlock(out);
}

void CPluginTreeDir::WriteBlock(DataWriter& out) const {
  out.BeginNamed("Directory", Name());
  WriteContents(out);
  out.End();
}

CPluginTreeFile::CPluginTreeFile(PluginTreeItem& plugin, CPluginTree& tree)
    : CPluginTreeNode(plugin.Label().name, tree), plugin_(plugin) {
  plugin_.treeNode_ = this;
}

CPluginTreeFile::~CPluginTreeFile() { plugin_.treeNode_ = nullptr; }

void CPluginTreeFile::Select() {
  CPluginTreeNode::Select();
  // TakeKeys needs the focus, so the tree takes it again in case choosing the plugin moved it.
  Tree().Activate(false);
}

void CPluginTreeFile::AddToList(CListView& list) {
  const PluginLabel label = plugin_.Label();
  list.AddIconItem({Name(), label.id, label.author}, GetIcon(false), static_cast<CPluginTreeNode*>(this));
}

void CPluginTreeFile::WriteBlock(DataWriter& out) const {
  const PluginLabel label = plugin_.Label();
  // The type and the id, not the shown name, because ReadFile finds the plugin by these two.
  out.Write("File", Identifier{label.typeName}, label.id);
}

}  // namespace maravel
