#include "ui/directory_list_view.h"

#include "foundation/data/language.h"
#include "ui/plugin_tree.h"

namespace maravel {

void CDirectoryListView::Create(int left, int top, int width, int height, CControl* window,
                                PluginMenuProvider pluginMenu) {
  CreateIconList(left, top, width, height, window, {LanguageTexts.Name, "ID", LanguageTexts.Author},
                 {.dragKind = DragKind::TreeNode, .multiSelect = true, .renamable = true},
                 [this](CListViewItem* row) { return GetPopup(row); });
  folder_ = nullptr;
  pluginMenu_ = std::move(pluginMenu);
}

void CDirectoryListView::Fill(CPluginTreeDir* folder) {
  Clear();
  if (folder != folder_) EnsureVisible(0);
  folder_ = folder;
  if (!folder) return;
  for (CPluginTreeNode* const child : folder->ShownChildren()) child->AddToList(*this);
}

void CDirectoryListView::Draw() {
  for (int row = 0; row < RowCount(); ++row) {
    if (!NodeOf(*GetItem(row)).IsLeftOut()) continue;
    Fill(folder_);
    break;
  }
  CListView::Draw();
}

CPopupMenu* CDirectoryListView::GetPopup(CListViewItem* row) {
  if (!folder_) return nullptr;
  if (!row) return &folder_->Tree().FolderMenu(*folder_, nullptr, {});
  CPluginTreeNode& node = NodeOf(*row);
  if (node.AsFolder()) return &node.Tree().FolderMenu(*folder_, node.AsFolder(), RenameCommand());
  return pluginMenu_ ? pluginMenu_(node.AsFile()->Plugin()) : nullptr;
}

bool CDirectoryListView::CanRename(CListViewItem& row) { return NodeOf(row).CanEdit(); }

bool CDirectoryListView::OnRename(CListViewItem& row, const std::string& name) {
  return NodeOf(row).ApplyRename(name);
}

void CDirectoryListView::OnRenamed(CListViewItem& row) {
  CPluginTreeNode& node = NodeOf(row);
  node.SetName(row.Text());
  Fill(node.Parent());
}

bool CDirectoryListView::CanDropOn(CListViewItem& row) { return NodeOf(row).AsFolder() != nullptr; }

void CDirectoryListView::OnDrop(CListViewItem& row) {
  NodeOf(row).AsFolder()->DropOn();
  Fill(folder_);
}

void CDirectoryListView::OnItemActivate(CListViewItem& row) {
  NodeOf(row).Select();
  PlaySkinSound(SkinSound::MouseUp);
}

}  // namespace maravel
