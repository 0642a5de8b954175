/*
 * Keeps rows of cars in files and turns them back into cars of a train. TakeCars reduces a train
 * to plugin names, directions and switch values, WriteBody and ReadBody carry these to and from
 * the file, and Prepare finds the plugins again and adds the cars. Renaming and deleting may have
 * to wait for an answer, so they finish in callbacks that bring the file, TrainGroupTemplates and
 * the tree into line.
 */
#include "editor/train/train_template.h"

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/data/language.h"
#include "layout/train/train_group.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/train/train_plugin.h"
#include "ui/modal_boxes.h"
#include "ui/plugin_tree.h"

namespace maravel {
namespace {

// Bounds the search in SaveNewTrainGroupTemplate, which ends in null when no file can be written.
constexpr int kMostDefaultNames = 999;

std::string Naming(std::string_view message, std::string_view name) {
  return Format("%s: \"%s\"", message, name);
}

CTrainTemplate ReadCar(DataReader& in) {
  CTrainTemplate car;
  in.Read("TrainPlugin", car.pluginName);
  in.Read("Reverse", car.reverse);
  // Kept so that a mismatch is reported at the count, not where reading has stopped.
  const char* const countAt = in.Cursor();
  const int switchCount = in.Require<int>("SwitchNum");
  if (switchCount > 0) in.TryList("SwitchOption", car.switchValues);
  // A SwitchNum of 3 with two values is refused. So is -1: no list is read for it, and 0 values
  // are not -1.
  if (std::ssize(car.switchValues) != switchCount)
    ThrowCountMismatch(countAt, "SwitchNum", switchCount, "SwitchOption", car.switchValues.size());
  in.End();
  return car;
}

}  // namespace

CTrainPlugin* CTrainTemplate::Plugin() const { return PluginsOf<CTrainPlugin>().Find(pluginName); }

void CTrainGroupTemplate::ReadBody(DataReader& in) {
  while (in.TryBegin("TrainTemplate")) cars_.push_back(ReadCar(in));
}

void CTrainGroupTemplate::WriteBody(DataWriter& out) const {
  // ReadCar asks for the same keys in the same order; a change here needs one there.
  for (const CTrainTemplate& car : cars_) {
    out.Begin("TrainTemplate");
    out.Write("TrainPlugin", car.pluginName);
    out.Write("Reverse", car.reverse);
    out.Write("SwitchNum", static_cast<int>(car.switchValues.size()));
    out.WriteList("SwitchOption", car.switchValues);
    out.End();
  }
}

void CTrainGroupTemplate::TakeCars(const CTrainGroup& group) {
  cars_.clear();
  for (const auto& car : group.Cars()) {
    cars_.push_back({std::string(car->SavedPluginName()), car->IsReversed(), car->state.switchValues});
  }
}

void CTrainGroupTemplate::Prepare(CTrainGroup& group) const {
  for (const CTrainTemplate& car : cars_) {
    CTrainPlugin* const plugin = car.Plugin();
    // A car without a plugin is left out and the others still join: of four cars with the second
    // missing, the first, third and fourth are added.
    if (!plugin) continue;
    plugin->SetSwitchValues(car.switchValues);
    if (!group.AddCar(*plugin, car.reverse)) return;  // It has said why, and once is enough.
  }
}

void CTrainGroupTemplate::FillCarList(CListView& list) const {
  list.Clear();
  if (!IsUsable()) return;
  for (const CTrainTemplate& car : cars_) {
    const CTrainPlugin* const plugin = car.Plugin();
    // A missing plugin still gets its row, so that rows and cars correspond.
    list.AddTextItem({plugin ? plugin->PluginName() : Format("\"%s\" not found", car.pluginName),
                      car.reverse ? LanguageTexts.Yes : LanguageTexts.No});
  }
}

PluginLabel CTrainGroupTemplate::Label() const { return {std::string(kType), Name(), Name(), "Maravel II"}; }

void CTrainGroupTemplate::Choose() {
  // With no car plugin chosen, the add button of the list mode does nothing.
  CurrentTrainPlugin = nullptr;
  PreviewPluginSelected = false;
}

bool CTrainGroupTemplate::Rename(const std::string& name) {
  // Without this test the template would find itself as its namesake and ask to replace itself.
  if (name == Name()) return false;
  if (const CTrainGroupTemplate* const namesake = TrainGroupTemplates.Find(name)) {
    AskYesNo(Naming(LanguageTexts.ReplaceTemplateCfmMessage, name), LanguageTexts.OverlappedTemplateName,
             false, [this, name, namesake] { RenameOver(name, namesake); });
  } else {
    RenameOver(name, nullptr);
  }
  return false;
}

void CTrainGroupTemplate::RenameOver(const std::string& name, const CTrainGroupTemplate* replaced) {
  // If the file cannot be renamed, the replaced template stays in the list.
  if (!RenameFile(name, replaced)) return;
  TrainGroupTemplates.Erase(replaced);
  TreeNode()->Tree().SelectPlugin(this);
}

void CTrainGroupTemplate::OnRenamed() { TreeNode()->SetName(Name()); }

bool CTrainGroupTemplate::Delete() {
  AskToDelete(Naming(LanguageTexts.DeleteTemplateCfmMessage, Name()), LanguageTexts.DeleteTemplate);
  return false;
}

void CTrainGroupTemplate::AskToDelete(std::string_view question, std::string_view title) {
  AskYesNo(question, title, false, [this] {
    if (!DeleteFile()) return;
    TreeNode()->Remove();
    // Must come last: the list owns the template, so nothing of this object may be used
    // afterwards.
    TrainGroupTemplates.Erase(this);
  });
}

CTrainGroupTemplate* SaveNewTrainGroupTemplate(const CTrainGroup& group) {
  // Tries the plain name, then "name (2)", "name (3)" and so on. A name in use is skipped, and a
  // file that cannot be written also leads on to the next number.
  for (int number = 1; number <= kMostDefaultNames; ++number) {
    const std::string& stem = LanguageTexts.NewTemplate;
    auto saved = std::make_unique<CTrainGroupTemplate>(number == 1 ? stem : Format("%s (%d)", stem, number));
    if (TrainGroupTemplates.Find(saved->Name())) continue;
    saved->TakeCars(group);
    if (saved->SaveNew()) return &TrainGroupTemplates.Add(std::move(saved));
  }
  return nullptr;
}

}  // namespace maravel
