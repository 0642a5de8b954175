/*
 * Forms trains out of cars and templates and keeps the lists in step with the shared
 * CurrentTrainGroup. In each frame the selections are followed first, then drops and the Delete
 * key are taken, and then the base class has its turn. Menus, buttons and tree clicks end in the
 * same commands, which check for themselves whether the change is allowed, change the train and
 * then refill the lists from it. With PluginViewerActive set, the car and consist lists are never
 * created, so activation and input pass them by.
 */
#include "editor/train/train_list_mode.h"

#include "editor/train/train_template.h"
#include "foundation/core/scoped_value.h"
#include "foundation/core/text.h"
#include "foundation/device/input.h"
#include "layout/layout.h"
#include "layout/lockstep.h"
#include "layout/train/train_group.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/model_preview.h"
#include "plugintypes/train/train_plugin.h"
#include "ui/modal_boxes.h"
#include "ui/skin_style.h"

namespace maravel {
namespace {

constexpr float kFocusApproach = 0.1f;

// Each of these says no aloud.

bool Refuse() {
  PlaySkinSound(SkinSound::Error);
  return false;
}

bool MayEdit() { return !ActiveSession || Refuse(); }

bool MayUse(const CTrainGroupTemplate& pattern) { return pattern.IsUsable() || Refuse(); }

// A session is answered with the sound and a missing consist with a message. The session is tested
// first, so that one refusal is given, not two.
bool MayEditConsist() {
  if (!MayEdit()) return false;
  if (!CurrentTrainGroup) ShowError(LanguageTexts.NoConsistSelected);
  return CurrentTrainGroup != nullptr;
}

CTrain* SelectedCar() { return CurrentTrainGroup ? CurrentTrainGroup->SelectedCar() : nullptr; }

// Or the last row, when the list has become shorter.
void ShowRow(CListView& list, int index) {
  // With five rows left, a request for row 5 becomes row 4. An empty list gives -1.
  index = std::min(index, list.RowCount() - 1);
  list.Select(index);
  list.EnsureVisible(index);
}

}  // namespace

CTrainPluginListMode::CTrainPluginListMode() : CModelPluginListMode(PluginKind::Train) {
  if (PluginViewerActive) return;
  const CListView::Texts columns{LanguageTexts.Train, LanguageTexts.Invert};
  // CurrentTrainPlugin is read at the click, not here, so the button adds whatever is chosen by
  // then.
  CreateAddButton([this] { AddCar(CurrentTrainPlugin); });
  cars_.Create({ScreenWidth - 336, ScreenHeight - 208}, LanguageTexts.CarList, &root_, CloseBox::No, columns,
               {.dragKind = DragKind::Car, .reorderable = true},
               [this](CListViewItem* row) { return CarMenu(row); });
  consists_.Create(
      {ScreenWidth - 304, ScreenHeight - 240}, &root_,
      [this](CListViewItem* row) { return ConsistMenu(row); }, true);
  templateCars_.Create({ScreenWidth - 336, 48}, LanguageTexts.ConsistTemplate, &root_, CloseBox::No, columns);
  templateCars_.window.shown = false;
  for (CListView* const list : {&cars_.list, &templateCars_.list}) list->SetColumnWidth(0, 160);
}

void CTrainPluginListMode::ReadSettings(DataReader* in) {
  CModelPluginListMode::ReadSettings(in);
  // The templates join after the base class has read its settings, and the sort then mixes them in
  // among what is already at the root.
  for (const auto& pattern : TrainGroupTemplates.Files()) pattern->AddTreeItem(*tree_.Root());
  tree_.Root()->Sort();
}

PluginTreeItem* CTrainPluginListMode::FindOtherPlugin(const std::string& typeName, const std::string& name) {
  if (typeName != CTrainGroupTemplate::kType) return nullptr;
  // Two apostrophes in the file may be the name's own, or stand for a quote.
  CTrainGroupTemplate* const literal = TrainGroupTemplates.Find(name);
  // The name as written wins. Only when no template bears it is it tried again with its quotes
  // restored.
  return literal ? literal : TrainGroupTemplates.Find(UnescapeQuotes(name));
}

void CTrainPluginListMode::OnActivate() {
  // Choosing a template sets CurrentTrainPlugin to null, so the default may be needed on a later
  // return to the mode as well as on the first.
  if (!CurrentTrainPlugin)
    CurrentTrainPlugin = PluginsOf<CTrainPlugin>().Find(CTrainPlugin::kType.defaultName);
  CModelPluginListMode::OnActivate();
  if (PluginViewerActive) return;
  consists_.Refill();
  RefillCars();
}

// Drawing

void CTrainPluginListMode::DrawContent() {
  ShowChosenTemplate();
  CModelPluginListMode::DrawContent();
}

void CTrainPluginListMode::ShowChosenTemplate() {
  const auto* const pattern = dynamic_cast<CTrainGroupTemplate*>(tree_.SelectedPlugin());
  CWindow& window = templateCars_.window;
  // The caption remembers which template the list was filled from, so the rows are built again
  // only after the window was hidden or the name has changed, not in each frame. A selected car
  // plugin, or no selection, makes the cast null and hides the window.
  if (pattern && (!window.shown || window.caption != pattern->Name())) {
    window.caption = pattern->Name();
    pattern->FillCarList(templateCars_.list);
  }
  window.shown = pattern != nullptr;
}

void CTrainPluginListMode::DrawModel() {
  if (!consistView_ || !SelectedCar()) return DrawTrainPreview();
  BeginModelPreview(CurrentTrainPlugin);
  // Animations are held only while the cars are laid out; the former value returns at the end of
  // the scope.
  const ScopedValue still(AnimationsLive, false);
  CurrentTrainGroup->LayoutCars();
}

ModelInstance* CTrainPluginListMode::GetPreviewInstance() const { return SelectedCar(); }

// The frame's input

void CTrainPluginListMode::HandleInput() {
  if (!PluginViewerActive && consists_.Refresh()) RefillCars();
  CModelPluginListMode::HandleInput();
}

void CTrainPluginListMode::HandleListInput() {
  if (!PluginViewerActive) {
    // Selections come first, so that a drop or the Delete key acts on the consist and car whose
    // rows are selected now.
    FollowSelections();
    TakeDrops();
    TakeDeleteKey();
  }
  CModelPluginListMode::HandleListInput();
}

void CTrainPluginListMode::FollowSelections() {
  // The car list must belong to the newly chosen consist before SelectCar reads its selection
  // below.
  if (consists_.FollowSelection()) RefillCars();
  if (!CurrentTrainGroup) return;
  const CTrain* const before = SelectedCar();
  // Compares the car before and after, so a selection that stays the same leaves the camera's
  // target alone.
  if (CurrentTrainGroup->SelectCar(cars_.list, tree_) != before && consistView_) {
    camera_->SetTargetFocus({}, kFocusApproach);
  }
}

void CTrainPluginListMode::TakeDrops() {
  // The move is taken from the list before the right to edit is asked, so a refused drop is used
  // up too.
  if (const std::optional<RowMove> move = consists_.list.TakeMove(); move && MayEdit()) {
    CurrentLayout->MoveTrainGroup(move->from, move->Destination());
    consists_.Refill();
  }
  if (const std::optional<RowMove> move = cars_.list.TakeMove(); move && MayEditConsist()) {
    if (!CurrentTrainGroup->MoveCar(move->from, move->Destination())) return;
    RefillCars();
    ShowRow(cars_.list, move->Destination());
    // Refilling has replaced the rows. This brings the train's own selected car back in line with
    // the list, so that a Delete key in the same frame meets the moved car.
    FollowSelections();
  }
}

void CTrainPluginListMode::TakeDeleteKey() {
  // While a name is being typed, the key belongs to the text.
  if (!IsKeyPressed(Key::Delete) || TextEditingFlag) return;
  const auto deleteFrom = [this](CListView& list, void (CTrainPluginListMode::*command)()) {
    // Read before the command runs, since the command clears and refills the list. Focus decides
    // which of the two lists the key is meant for.
    const int row = list.GetSelected();
    if (!list.HasFocus() || row < 0) return;
    (this->*command)();
    // The row number stays and the next entry moves into it: of rows 0 to 4, deleting row 2
    // selects the former row 3, and deleting row 4 selects row 3.
    ShowRow(list, row);
    FollowSelections();
  };
  deleteFrom(cars_.list, &CTrainPluginListMode::DeleteCar);
  deleteFrom(consists_.list, &CTrainPluginListMode::DeleteConsist);
}

void CTrainPluginListMode::RefillCars() {
  cars_.list.Clear();
  // Without a current train the list stands empty and disabled.
  cars_.list.enabled = CurrentTrainGroup != nullptr;
  if (CurrentTrainGroup) CurrentTrainGroup->FillCarListView(cars_.list);
}

void CTrainPluginListMode::ShowLastCar() {
  // Has to come first, as the last row is counted in the refilled list.
  RefillCars();
  ShowRow(cars_.list, cars_.list.RowCount() - 1);
  cars_.list.Activate(false);
}

// Menus. A right click has selected its row by the time that a command runs.

void CTrainPluginListMode::AddViewItems(CPopupMenu& menu) {
  CModelPluginListMode::AddViewItems(menu);
  if (PluginViewerActive) return;
  menu.AddSeparator();
  // The caption names the view that the command leads to, not the present one.
  menu.AddItem(consistView_ ? LanguageTexts.SingleView : LanguageTexts.ConsistView,
               [this] { consistView_ = !consistView_; });
}

CPopupMenu* CTrainPluginListMode::GetPopup(PluginTreeItem& item) {
  if (auto* const pattern = dynamic_cast<CTrainGroupTemplate*>(&item)) return TemplateMenu(*pattern);
  menu_.Clear();
  menu_.AddItem(
      LanguageTexts.AddCar, [this, &item] { OnFileActivate(item); }, !ActiveSession);
  return &menu_;
}

void CTrainPluginListMode::OnFileActivate(PluginTreeItem& item) {
  if (const auto* const pattern = dynamic_cast<CTrainGroupTemplate*>(&item)) return AddConsist(pattern);
  // The cast is unchecked: it relies on every item that is not a template being a train plugin.
  AddCar(static_cast<CTrainPlugin*>(&item));
}

CPopupMenu* CTrainPluginListMode::TemplateMenu(CTrainGroupTemplate& pattern) {
  // The click that opens the menu may also end the renaming of another template over this one.
  const auto add = [&](const std::string& caption, bool enabled, const CCommand& command) {
    // The command is copied, because it runs after this method has returned. The template is
    // looked up by its address before the command may touch it.
    const auto unlessGone = [&pattern, command] {
      if (TrainGroupTemplates.Contains(&pattern)) command();
    };
    menu_.AddItem(caption, unlessGone, enabled);
  };
  menu_.Clear();
  add(LanguageTexts.AddToNewConsist, !ActiveSession, [this, &pattern] { AddConsist(&pattern); });
  add(LanguageTexts.AddToCurrentConsist, !ActiveSession && CurrentTrainGroup,
      [this, &pattern] { AddToCurrentConsist(pattern); });
  // Deleting and renaming stay open during a session: they concern the template's file, not a
  // train of the layout.
  add(LanguageTexts.DeleteTemplate, true,
      [&pattern] { pattern.AskToDelete(LanguageTexts.DeleteTemplateCfmMessage, pattern.Name()); });
  // A click in the tree has put the directory list away.
  add(LanguageTexts.ChangeName, true, [this, &pattern] {
    directoryWindow_.shown ? Invoke(directoryList_.RenameCommand()) : pattern.TreeNode()->Rename();
  });
  return &menu_;
}

CPopupMenu* CTrainPluginListMode::ConsistMenu(const CListViewItem* row) {
  // Null when the click hit no row; then only adding a consist can be on offer.
  const bool hasCars = row && row->Data<CTrainGroup*>()->CarCount() > 0;
  menu_.Clear();
  menu_.AddItem(
      LanguageTexts.AddConsist, [this] { AddConsist(nullptr); }, !ActiveSession);
  menu_.AddItem(
      LanguageTexts.DeleteConsist, [this] { DeleteConsist(); }, row && !ActiveSession);
  menu_.AddItem(LanguageTexts.ChangeName, consists_.list.RenameCommand(), row && !ActiveSession);
  menu_.AddItem(
      LanguageTexts.SaveToTemplate, [this] { SaveToTemplate(); }, hasCars);
  return &menu_;
}

CPopupMenu* CTrainPluginListMode::CarMenu(const CListViewItem* row) {
  if (!row) return nullptr;
  menu_.Clear();
  menu_.AddItem(
      LanguageTexts.InvertCar, [this] { InvertCar(); }, !ActiveSession);
  menu_.AddItem(
      LanguageTexts.DeleteCar, [this] { DeleteCar(); }, !ActiveSession);
  return &menu_;
}

// Commands

void CTrainPluginListMode::AddConsist(const CTrainGroupTemplate* pattern) {
  // Both checks come before the train is created, so a refusal leaves no empty consist behind. A
  // null pattern asks for an empty one.
  if (!MayEdit() || (pattern && !MayUse(*pattern))) return;
  CurrentTrainGroup = &CurrentLayout->AddTrainGroup();
  if (pattern) pattern->Prepare(*CurrentTrainGroup);
  consists_.Refill();
  RefillCars();
  // The train's number serves as its row, which exists only after the refill.
  consists_.list.BeginRename(CurrentTrainGroup->number);
}

void CTrainPluginListMode::AddToCurrentConsist(const CTrainGroupTemplate& pattern) {
  if (!MayEdit() || !CurrentTrainGroup || !MayUse(pattern)) return;
  pattern.Prepare(*CurrentTrainGroup);
  ShowLastCar();
}

void CTrainPluginListMode::DeleteConsist() {
  if (!MayEditConsist()) return;
  // A train on the track has to be taken off before it can be deleted.
  if (CurrentTrainGroup->IsEnabled()) {
    ShowError(LanguageTexts.CannotChangeWhileTrainSet);
    return;
  }
  CurrentLayout->RemoveTrainGroup(CurrentTrainGroup);
  // Rows carry a pointer to their train, which ConsistMenu follows, so the removed train's row
  // must go at once.
  consists_.Refill();
  RefillCars();
}

void CTrainPluginListMode::SaveToTemplate() {
  if (!CurrentTrainGroup) return;
  CTrainGroupTemplate* const pattern = SaveNewTrainGroupTemplate(*CurrentTrainGroup);
  if (!pattern) return PlaySkinSound(SkinSound::Error);
  CPluginTreeFile& node = pattern->AddTreeItem(*tree_.Root());
  // Sorted before the renaming starts, so that the name is edited at its place. The file already
  // exists under a default name by now.
  tree_.Root()->Sort();
  node.Rename();
}

void CTrainPluginListMode::AddCar(CTrainPlugin* plugin) {
  // The plugin is null when a template was chosen last, and the add button passes it on as it is;
  // hence the test before loading.
  if (!MayEditConsist() || !plugin || !plugin->EnsureLoaded()) return;
  // The switches are set on the plugin before the car is added, in the same order as in Prepare.
  // With Ctrl held the car joins reversed.
  plugin->SetSwitchValues(plugin->chosenSwitchValues);
  if (CurrentTrainGroup->AddCar(*plugin, IsCtrlDown())) ShowLastCar();
}

void CTrainPluginListMode::InvertCar() {
  if (!MayEditConsist() || !SelectedCar()) return;
  SelectedCar()->ToggleReverse();
  // Only this row is rewritten, so the selection survives, which a refill would clear.
  SelectedCar()->UpdateRow(*cars_.list.SelectedItem());
}

void CTrainPluginListMode::DeleteCar() {
  if (!MayEditConsist()) return;
  // Choosing another row is left to TakeDeleteKey, which knows where the deleted one stood.
  CurrentTrainGroup->RemoveCar(SelectedCar());
  RefillCars();
}

}  // namespace maravel
