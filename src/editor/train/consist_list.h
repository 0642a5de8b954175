// The window that lists the layout's trains in every mode that works on one. Its selected row is
// CurrentTrainGroup, and a row's data is its `CTrainGroup*`.
#pragma once

#include "editor/list_window.h"

namespace maravel {

// Renaming a row renames its train, which a network session does not allow.
class CPanelListView : public CListView {
 public:
  // Gives the name the room that the number of cars does not need.
  void FitColumns();

 private:
  bool CanRename(CListViewItem& row) override;
  void OnRenamed(CListViewItem& row) override;
};

struct ConsistWindow : ListWindow<CPanelListView> {
  void Create(Point at, CControl* parent, CPopupProvider popupProvider, bool reorderable = false);

  // From the layout, with the current train selected. Clears TrainListChanged.
  void Refill();
  // Every frame, before the list is drawn or given input: refills it when trains have been coupled or split,
  // and else brings its texts up to date. True when it was refilled.
  bool Refresh();
  // After the frame's input: the selected row's train, or none, becomes current. True when that is a change.
  bool FollowSelection();
};

}  // namespace maravel
