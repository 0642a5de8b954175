// The browser of skins. A chosen skin is put to use at once, and a window shows one of each common widget.
#pragma once

#include <array>

#include "editor/browser/tree_mode.h"
#include "ui/edit_ctrl.h"
#include "ui/labels.h"

namespace maravel {

class CSkinPluginListMode final : public CPluginTreeMode {
 public:
  CSkinPluginListMode();

 private:
  void OnActivate() override;
  void HandleInput() override;

  void LayOut(int width, int height);
  void ShowIdentity(const PluginTreeItem& skin);

  CWindow window_;
  CLabel infoLabel_, testLabel_;
  CListView properties_;
  std::array<CCheckBox, 2> checks_;
  CGroupBox group_;
  std::array<CRadioButton, 2> radios_;
  CEditCtrl edit_;
  CPushButton button_;
};

}  // namespace maravel
