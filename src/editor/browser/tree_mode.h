// The base of the twelve screens in which plugins are chosen: the type's folder tree, the list of one
// folder's contents, and a window about the chosen plugin. The plugin viewer has only the last.
#pragma once

#include "plugintypes/plugin_lists.h"
#include "shell/panel_mode.h"
#include "ui/plugin_tree.h"
#include "ui/text_view.h"
#include "ui/window.h"

namespace maravel {

class CPluginTreeMode : public CPanelMode, protected CPluginTreeOwner {
 public:
  explicit CPluginTreeMode(PluginKind kind);
  ~CPluginTreeMode() override;

  void ReadSettings(DataReader* in) override;
  void WriteSettings(DataWriter& out) override;

  // Selects the type's current plugin in the tree, or the root when there is none.
  void ShowCurrentPlugin();

 protected:
  void OnActivate() override;
  void DrawContent() override;

  // The frame's input, beginning with `root_.ProcessInput()`.
  virtual void HandleInput() = 0;
  // For the entries of the tree that are no plugins of its type.
  virtual PluginTreeItem* FindOtherPlugin(const std::string& /*typeName*/, const std::string& /*name*/) {
    return nullptr;
  }

  // Begins `menu_` anew, with the item that brings the information window back.
  void BeginModeMenu();
  // Under the information window's lower right corner.
  void CreateAddButton(CCommand command);

  const PluginKind kind_;
  CWindow directoryWindow_;
  CDirectoryListView directoryList_;
  CPluginTree tree_;
  CPopupMenu menu_;  // Whichever the mode has opened last.

 private:
  static void ShowInformation(const CPlugin& plugin, const std::string& text);

  void OnFrame() final;

  void CreateTree();
  void CreateInfoWindow();
  void ShowProperties();

  CWindow infoWindow_;
  CTextView infoText_;
  CPushButton addButton_;
};

}  // namespace maravel
