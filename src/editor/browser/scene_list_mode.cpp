/*
 * Joins the tree of grounds with a list of the layout's scenes. The list's rows hold plain CScene
 * pointers, so the mode calls Refill after it adds, moves or removes a scene, and on activation.
 * Each frame, HandleListInput applies a dragged row's move and then lets list and tree follow each
 * other through selectedScene_. While there is an ActiveSession, scenes can still be chosen, but
 * not added, renamed, moved or deleted.
 */
#include "editor/browser/scene_list_mode.h"

#include <algorithm>
#include <utility>

#include "layout/layout.h"
#include "layout/lockstep.h"
#include "layout/scene/scene.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/surface_plugin.h"
#include "ui/modal_boxes.h"
#include "ui/skin_style.h"

namespace maravel {
namespace {

// Makes the scene current without activating its camera, then leaves the browser.
void GoTo(CScene& scene) {
  scene.MakeCurrent(ActivateCamera::No);
  ReturnToNeutral();
}

}  // namespace

bool CSceneListView::CanRename(CListViewItem&) { return !ActiveSession; }

void CSceneListView::OnRenamed(CListViewItem& row) { row.Data<CScene*>()->name = row.Text(); }

void CSceneListView::OnItemActivate(CListViewItem& row) {
  PlaySkinSound(SkinSound::MouseUp);
  GoTo(*row.Data<CScene*>());
}

CSurfacePluginListMode::CSurfacePluginListMode() : CModelPluginListMode(PluginKind::Surface) {
  if (PluginViewerActive) return;
  // The plugin is looked up when the button is pressed, not when it is made.
  CreateAddButton([this] { AddScene(CurrentSurfacePlugin); });
  // Above the compass, which the ground's preview shows at the foot of the picture, and below the Add button.
  constexpr int kBelowAddButton = 168, kStep = 32, kAboveCompass = 200;
  // At a screen height of 768 this gives 768 * 3 / 4 - 200 = 376, and the appearance window goes
  // to 408. At 480 it gives 160, which is raised to 168 to clear the button.
  const int top =
      std::max(kBelowAddButton, std::min(ScreenHeight - 208, ScreenHeight * 3 / 4 - kAboveCompass));
  AppearanceWindow().y = top + kStep;
  scenes_.Create({ScreenWidth - 336, top}, LanguageTexts.SceneList, &root_, CloseBox::Yes,
                 {LanguageTexts.Name, LanguageTexts.Surface},
                 {.dragKind = DragKind::Scene, .reorderable = true, .renamable = true},
                 [this](CListViewItem* row) { return SceneMenu(row ? row->Data<CScene*>() : nullptr); });
}

void CSurfacePluginListMode::OnActivate() {
  if (PluginViewerActive) return CModelPluginListMode::OnActivate();
  // Set before the base class activates, so that it already finds the ground of the current scene
  // as the chosen one.
  CurrentSurfacePlugin = CurrentScene->SurfacePlugin();
  CModelPluginListMode::OnActivate();
  Refill();
  scenes_.list.Activate(false);
}

void CSurfacePluginListMode::Refill() {
  CurrentLayout->FillSceneList(scenes_.list);
  // With this cleared, a scene that is selected after the refill counts as newly selected, and
  // FollowSelection shows its ground again.
  selectedScene_ = nullptr;
}

void CSurfacePluginListMode::HandleListInput() {
  if (const std::optional<RowMove> move = scenes_.list.TakeMove()) {
    if (ActiveSession) {
      PlaySkinSound(SkinSound::Error);
    } else {
      CurrentLayout->MoveScene(move->from, move->Destination());
      Refill();
    }
  }
  // Comes before the base class, which asks GetPreviewInstance for the model to set: by then a
  // scene whose ground is no longer previewed has been let go.
  FollowSelection();
  CModelPluginListMode::HandleListInput();
}

// Selecting a scene shows its ground, and choosing anything else in the tree lets the scene go again.
void CSurfacePluginListMode::FollowSelection() {
  CScene* const scene = scenes_.list.SelectedData<CScene*>();
  // Stores the new selection and compares the old one with it. A fresh selection must be told
  // apart, because the tree still previews the former ground at that moment, and the test below
  // would drop the scene at once.
  const bool changed = std::exchange(selectedScene_, scene) != scene;
  if (!scene) return;
  if (changed) {
    // A choice in the list moves the tree. In later frames a different preview, or null for a
    // folder, means that the user has moved the tree, and the scene is deselected.
    tree_.SelectPlugin(scene->plugin);
  } else if (PreviewedPlugin() != scene->plugin) {
    scenes_.list.Select(-1);
    selectedScene_ = nullptr;
  }
}

ModelInstance* CSurfacePluginListMode::GetPreviewInstance() const { return selectedScene_; }

CPopupMenu* CSurfacePluginListMode::GetPopup(PluginTreeItem& plugin) {
  menu_.Clear();
  menu_.AddItem(
      LanguageTexts.AddScene, [this, &plugin] { OnFileActivate(plugin); }, !ActiveSession);
  return &menu_;
}

void CSurfacePluginListMode::OnFileActivate(PluginTreeItem& plugin) {
  // The cast relies on the tree holding surface plugins, the kind given to the constructor.
  AddScene(static_cast<CSurfacePlugin*>(&plugin));
}

// The scene is null for a click beside the rows. The items that would use it are then disabled.
// The menu object is shared with GetPopup, so each call replaces the items of the last.
CPopupMenu* CSurfacePluginListMode::SceneMenu(CScene* scene) {
  const auto askToDelete = [this, scene] {
    AskYesNo(LanguageTexts.DeleteSceneCfmMessage, scene->name, false, [this, scene] { RemoveScene(*scene); });
  };
  menu_.Clear();
  menu_.AddItem(
      LanguageTexts.SelectScene, [scene] { GoTo(*scene); }, scene != nullptr);
  menu_.AddItem(LanguageTexts.DeleteScene, askToDelete, scene && !ActiveSession);
  menu_.AddItem(LanguageTexts.ChangeName, scenes_.list.RenameCommand(), scene && !ActiveSession);
  return &menu_;
}

void CSurfacePluginListMode::AddScene(CSurfacePlugin* surface) {
  // The null test has to stand before EnsureLoaded, as the Add button passes on whatever the
  // current plugin is.
  if (ActiveSession || !surface || !surface->EnsureLoaded()) return PlaySkinSound(SkinSound::Error);
  surface->SetSwitchValues(surface->chosenSwitchValues);
  const CScene& scene = CurrentLayout->AddScene(surface);
  Refill();
  // The new row exists only after Refill, and the scene's index serves as its row number.
  scenes_.list.BeginRename(scene.index);
}

void CSurfacePluginListMode::RemoveScene(CScene& scene) {
  // Tested again, since a session may have begun while the question was open.
  if (ActiveSession) return PlaySkinSound(SkinSound::Error);
  CurrentLayout->RemoveScene(scene);
  Refill();
}

}  // namespace maravel
