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
  // Lists every layout file, and selects the open layout's, whose spelling the layout takes over. Only the
  // head of each is read: a file that cannot be opened as far as that shows (empty, too large, unreadable, or
  // without a layout's header and LayoutInfo) is listed as such, with the reason in place of its note. One
  // that is cut short or broken further in is listed with its date and note, and refused only when opened.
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
