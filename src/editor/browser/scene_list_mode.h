// The browser of grounds, in which the layout's scenes are also added, chosen, named, ordered and deleted.
#pragma once

#include "editor/browser/list_mode.h"
#include "editor/list_window.h"

namespace maravel {

class CSurfacePlugin;

// A row's data is its `CScene*`.
class CSceneListView final : public CListView {
  bool CanRename(CListViewItem& row) override;
  void OnRenamed(CListViewItem& row) override;
  void OnItemActivate(CListViewItem& row) override;
};

class CSurfacePluginListMode final : public CModelPluginListMode {
 public:
  CSurfacePluginListMode();

 private:
  void OnActivate() override;
  void HandleListInput() override;
  ModelInstance* GetPreviewInstance() const override;
  CPopupMenu* GetPopup(PluginTreeItem& plugin) override;
  void OnFileActivate(PluginTreeItem& plugin) override;

  CPopupMenu* SceneMenu(CScene* scene);
  void AddScene(CSurfacePlugin* surface);
  void RemoveScene(CScene& scene);
  void Refill();
  void FollowSelection();

  ListWindow<CSceneListView> scenes_;
  CScene* selectedScene_ = nullptr;
};

}  // namespace maravel
