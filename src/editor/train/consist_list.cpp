/*
 * Keeps a list window in step with the layout's trains. A frame calls Refresh() before the list is
 * used and FollowSelection() after its input. TrainListChanged, shared with the rest of the
 * program, decides whether the rows' train pointers may still be followed or the list must be
 * refilled first.
 */
#include "editor/train/consist_list.h"

#include <utility>

#include "layout/layout.h"
#include "layout/lockstep.h"
#include "layout/train/train_group.h"

namespace maravel {

void CPanelListView::FitColumns() {
  SetColumnWidth(0, 120);
  SetColumnWidth(1, 40);
}

// A row can carry a null train, as the default row of the side panel does. Refusing it here is
// what lets OnRenamed() use the pointer unchecked.
bool CPanelListView::CanRename(CListViewItem& row) { return !ActiveSession && row.Data<CTrainGroup*>(); }

void CPanelListView::OnRenamed(CListViewItem& row) { row.Data<CTrainGroup*>()->name = row.Text(); }

void ConsistWindow::Create(Point at, CControl* parent, CPopupProvider popupProvider, bool reorderable) {
  const ListOptions options{.dragKind = reorderable ? DragKind::Consist : DragKind::None,
                            .reorderable = reorderable,
                            .renamable = true};
  ListWindow::Create(at, LanguageTexts.ConsistList, parent, CloseBox::Yes,
                     {LanguageTexts.Name, LanguageTexts.CarNum, LanguageTexts.State}, options,
                     std::move(popupProvider));
  list.FitColumns();
  list.SetColumnWidth(0, 120);
  list.SetColumnWidth(1, 40);
}

void ConsistWindow::Refill() {
  CurrentLayout->FillTrainGroupList(list);
  TrainListChanged = false;
}

bool ConsistWindow::Refresh() {
  if (TrainListChanged) {
    Refill();
    return true;
  }
  for (int index = 0; index < list.RowCount(); ++index) {
    CListViewItem& row = *list.GetItem(index);
    row.Data<CTrainGroup*>()->UpdateRow(row);
  }
  return false;
}

bool ConsistWindow::FollowSelection() {
  if (TrainListChanged) return false;  // The row's train may be gone.
  CTrainGroup* const selected = list.SelectedData<CTrainGroup*>();
  // Stores the selection and compares it with the former train in one step.
  return std::exchange(CurrentTrainGroup, selected) != selected;
}

}  // namespace maravel
