// The file panel: it makes, opens, saves, renames and deletes layouts, and is where network sessions begin.
// Its block of Config.txt decides which layout the program starts with.
#pragma once

#include "shell/layout_file_list.h"
#include "shell/panel_mode.h"
#include "shell/session_window.h"
#include "ui/edit_ctrl.h"
#include "ui/popup_menu.h"

namespace maravel {

class CFileMode final : public CPanelMode {
 public:
  CFileMode();
  ~CFileMode() override;

  // Also makes the first layout.
  void ReadSettings(DataReader* in) override;
  void WriteSettings(DataWriter& out) override;

 private:
  void OnActivate() override;
  void OnFrame() override;
  // Before the frame is drawn, since the network tick may have ended the session, and after the input.
  void Refresh() override { ShowState(); }
  void OnDialog() override { ShowState(); }

  void CreateWindow();
  void OnWindowResize(int w, int h);
  CPopupMenu* BuildFilePopup(CListViewItem* row);
  void ShowState();
  // What LastFile names: the layout's file, or the last layout that did not open at start-up until the user
  // opens or saves another, so that a file which could not be read is not forgotten as well.
  const std::string& LastFile();

  void RequestNew();
  void RequestOpen(const std::string& fileName);
  void RequestDelete(const std::string& fileName);
  void SaveToSelected();
  void AskForName();
  // Asks before it replaces a file.
  void RequestSave(const std::string& fileName);
  void Save(const std::string& fileName, bool overwrite);

  CWindow window_;
  CLabel fileName_, descriptionLabel_;
  CEditCtrl description_;
  CPushButton new_, open_, overwrite_, saveAs_, download_;
  CLayoutFileList files_;
  CCheckBox autoLoad_;
  CPopupMenu popup_;
  CSessionWindow session_;
  std::string unopenedLastFile_;
};

}  // namespace maravel
