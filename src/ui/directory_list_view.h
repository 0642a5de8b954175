// The list beside a plugin tree: the contents of one folder, to be opened, renamed and dragged like the
// tree's own nodes. The tree fills it. The two belong to one owner, and go together.
#pragma once

#include "ui/list_view.h"

namespace maravel {

class CPluginTreeDir;
class CPluginTreeNode;
class PluginTreeItem;

class CDirectoryListView : public CListView {
 public:
  // Gives the menu for a right click on a plugin's row, or null. Folders have the tree's folder menu.
  using PluginMenuProvider = std::function<CPopupMenu*(PluginTreeItem& plugin)>;

  void Create(int x, int y, int w, int h, CControl* window, PluginMenuProvider pluginMenu = {});

  // Null empties the list.
  void Fill(CPluginTreeDir* folder);
  CPluginTreeDir* Folder() const { return folder_; }

  // Also drops the row of a plugin that has been left out since the list was filled.
  void Draw() override;

 private:
  static CPluginTreeNode& NodeOf(const CListViewItem& row) { return *row.Data<CPluginTreeNode*>(); }

  CPopupMenu* GetPopup(CListViewItem* row);

  bool CanRename(CListViewItem& row) override;
  bool OnRename(CListViewItem& row, const std::string& name) override;
  void OnRenamed(CListViewItem& row) override;
  bool CanDropOn(CListViewItem& row) override;
  void OnDrop(CListViewItem& row) override;
  void OnItemActivate(CListViewItem& row) override;

  CPluginTreeDir* folder_ = nullptr;
  PluginMenuProvider pluginMenu_;
};

}  // namespace maravel
