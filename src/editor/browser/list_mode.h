// The browsers that show their plugin in 3-D, under a camera and a light of their own.
#pragma once

#include "editor/browser/tree_mode.h"
#include "layout/view/camera.h"
#include "shell/switch_panel.h"

namespace maravel {

class CModelPlugin;
class ModelInstance;

class CPluginListMode : public CPluginTreeMode {
 public:
  explicit CPluginListMode(PluginKind kind);

 protected:
  void DrawContent() override;
  void HandleInput() override;

  virtual void DrawPreviewModel();
  // Every frame, after the widgets and the camera have had the input.
  virtual void HandleListInput() {}
  // For the menu that a right click on the preview opens.
  virtual void AddViewItems(CPopupMenu& menu);

 private:
  CCamera ownCamera_;
};

// Of rails, ties, girders, piers, wires and poles. All six show the same track.
class CTrackPluginListMode final : public CPluginListMode {
 public:
  explicit CTrackPluginListMode(PluginKind kind);

 private:
  void OnActivate() override;
};

// The chosen sky becomes the current scene's, and is the background of the screen.
class CEnvPluginListMode final : public CPluginListMode {
 public:
  CEnvPluginListMode();

 private:
  void OnActivate() override;
  bool HideBackground() override;
  void HandleListInput() override;
};

// With the window in which the model's switches are set. As it stands, it browses structures or stations.
class CModelPluginListMode : public CPluginListMode {
 public:
  explicit CModelPluginListMode(PluginKind kind);

 protected:
  void OnActivate() override;
  void HandleListInput() override;

  // Only while there is a previewed plugin.
  virtual void DrawModel() { CPluginListMode::DrawPreviewModel(); }
  // The placed model whose own switches the window sets, as long as its plugin is the chosen one.
  virtual ModelInstance* GetPreviewInstance() const { return nullptr; }

  // Null while a folder is chosen.
  CModelPlugin* PreviewedPlugin() const;

  CWindow& AppearanceWindow() { return panel_.window; }

 private:
  void DrawPreviewModel() final;

  SwitchPanel panel_;
  const CModelPlugin* shownPlugin_ = nullptr;
  const ModelInstance* shownInstance_ = nullptr;  // Only compared.
};

}  // namespace maravel
