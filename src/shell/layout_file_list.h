// The layouts in the Layout directory with their dates and notes, which it also renames and deletes.
#pragma once

#include "ui/list_view.h"

namespace maravel {

// Whether a file of this name would show in the list.
bool IsLayoutFileName(std::string_view name);
// Whether a name means the very file that the open layout is saved in.
bool IsOpenLayoutFile(std::string_view fileName);

class CLayoutFileList final : public CListView {
 public:
  // Selects the open layout's file, whose spelling the layout takes over. A file with a bad header is left
  // out.
  void Refresh();
  // False when the file could not be removed, which a box says.
  bool Delete(const std::string& fileName);

  std::function<void(const std::string& fileName)> onOpen;

 private:
  bool OnRename(CListViewItem& row, const std::string& text) override;
  void OnRenamed(CListViewItem&) override { Refresh(); }
  void OnItemActivate(CListViewItem& row) override { onOpen(row.Text()); }
};

}  // namespace maravel
