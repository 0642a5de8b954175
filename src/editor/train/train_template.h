// Consist templates: a saved row of cars, each with its plugin, its direction and its switches. They stand
// beside the train plugins in the folder tree, where they are renamed and deleted.
#pragma once

#include "editor/browser/setting_file.h"
#include "ui/plugin_tree_item.h"

namespace maravel {

class CListView;
class CTrainGroup;
class CTrainPlugin;

struct CTrainTemplate {
  // The default plugin stands in for one that is not installed. Null when that is missing too.
  CTrainPlugin* Plugin() const;

  std::string pluginName;
  bool reverse = false;
  std::vector<int> switchValues;
};

class CTrainGroupTemplate final : public SettingFile, public PluginTreeItem {
 public:
  static constexpr std::string_view kType = "TrainGroupTemplate";

  explicit CTrainGroupTemplate(std::string name) : SettingFile(kType, std::move(name)) {}

  void TakeCars(const CTrainGroup& group);
  // Appends its cars to the train.
  void Prepare(CTrainGroup& group) const;
  // A row for each car: its plugin, and whether it is reversed.
  void FillCarList(CListView& list) const;

  void AskToDelete(std::string_view question, std::string_view title);

  PluginLabel Label() const override;
  void Choose() override;
  bool CanEdit() const override { return true; }
  // Both answer false and see to the tree themselves, since they may have to ask first.
  bool Rename(const std::string& name) override;
  bool Delete() override;

 private:
  void ReadBody(DataReader& in) override;
  void WriteBody(DataWriter& out) const override;
  void OnRenamed() override;

  void RenameOver(const std::string& name, const CTrainGroupTemplate* replaced);

  std::vector<CTrainTemplate> cars_;
};

inline SettingFileList<CTrainGroupTemplate> TrainGroupTemplates;

// Under the first free default name. Null when no file could be written.
CTrainGroupTemplate* SaveNewTrainGroupTemplate(const CTrainGroup& group);

}  // namespace maravel
