// The two lists of the appearance panel, in which the user picks a switch and then one of its entries.
#include <utility>

#include "plugin/model_plugin.h"
#include "plugin/switches/static_switches.h"
#include "ui/list_view.h"

namespace maravel {
namespace {

// The column of the switch list that shows each switch's current entry; column 0 holds its name.
constexpr std::size_t kEntryColumn = 1;

}  // namespace

// Rows are added in the order of the entries, so a row's index is also the switch's value and can
// be selected directly.
void CSwitchDef::FillEntryList(CListView& list) const {
  list.Clear();
  for (const std::string& label : entries) list.AddTextItem({label});
  list.Select(value);
}

// Settles a difference between the list, this definition and the shared static switch. A shared
// switch is reported through SwitchChangeSender, while a local choice is handed back through
// `slot`, which may be null.
void CSwitchDef::SelectEntry(CListView& list, int* slot, int staticId) {
  if (entries.empty()) return;
  // Without a sender no static switch is looked up, so the choice is treated as local.
  StaticSwitch* const shared = SwitchChangeSender ? FindStaticSwitch(staticId) : nullptr;
  if (shared && shared->changed) {  // What has arrived wins over what is selected here.
    shared->changed = false;
    shared->value = value;
    return list.Select(value);
  }

  const int chosen = list.GetSelected();
  // With no row selected the list goes back to the present value, so a negative index never
  // becomes a value.
  if (chosen < 0) return list.Select(value);
  if (chosen == value) return;
  value = chosen;
  if (!shared) {
    if (slot) *slot = chosen;
  } else if (shared->value != chosen) {
    shared->value = chosen;
    SwitchChangeSender(staticId, chosen);
  }
}

void CModelPlugin::FillSwitchList(CListView& switches, CListView& options, ModelInstance* instance) {
  switches.Clear();
  options.Clear();
  panelInstance_ = instance ? instance->Watch() : std::weak_ptr<ModelInstance>();
  // Makes the next UpdateSwitchList fill the entry list again, which has just been emptied.
  shownSwitch_ = nullptr;
  if (switches_.empty()) return;
  for (const CSwitchDef& definition : switches_) {
    switches.AddTextItem({definition.name, definition.GetCurrentEntry()});
  }
  switches.Select(selectedSwitchRow_);
  switches.EnsureVisible(selectedSwitchRow_);
}

void CModelPlugin::UpdateSwitchList(CListView& switches, CListView& options) {
  if (switches_.empty()) return;
  if (ModelInstance* const instance = PanelInstance()) {
    BindSwitches(*instance);
    Bound.instance = nullptr;
  }

  CSwitchDef* const selected = GetSwitchDef(switches.GetSelected());
  if (!selected) {
    shownSwitch_ = nullptr;
    return options.Clear();
  }
  selectedSwitchRow_ = selected->id;
  // Filled only when another switch is picked. FillEntryList selects the stored value, so filling
  // on every call would wipe out the user's new choice before ApplyChosenEntry reads it.
  if (std::exchange(shownSwitch_, selected) != selected) selected->FillEntryList(options);
  ApplyChosenEntry(*selected, options);
  switches.SelectedItem()->columns.at(kEntryColumn) = selected->GetCurrentEntry();
}

void CModelPlugin::ApplyChosenEntry(CSwitchDef& definition, CListView& options) const {
  ModelInstance* const instance = PanelInstance();
  if (!instance) return definition.SelectEntry(options, nullptr, kNoStaticSwitch);

  const std::vector<int>& ids = instance->state.staticSwitchIds;
  const int before = definition.value;
  // SelectEntry writes `after` only for a local switch. If the value is 0 and row 2 is picked,
  // `after` becomes 2 and the instance is told; for a static switch it stays 0 and SetSwitch is
  // not called.
  int after = before;
  definition.SelectEntry(options, &after,
                         definition.id < std::ssize(ids) ? ids[definition.id] : kNoStaticSwitch);
  if (after != before) instance->SetSwitch(definition.id, after);
}

}  // namespace maravel
