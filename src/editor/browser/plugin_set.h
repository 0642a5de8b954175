// Railway plugin sets: the six track plugins and the railway options, saved under a name. One menu saves,
// applies, renames and deletes them.
#pragma once

#include <array>

#include "editor/browser/setting_file.h"
#include "plugintypes/track/railway_options.h"

namespace maravel {

class CPopupMenu;

class CRailwayPluginSet final : public SettingFile {
 public:
  static constexpr std::string_view kType = "RailwayPluginSet";

  explicit CRailwayPluginSet(std::string name) : SettingFile(kType, std::move(name)) {}

  // It records the current plugins whether or not their boxes are checked.
  void TakeCurrentSetting();
  // A plugin that is not installed gives way to its type's default.
  void Apply() const;

 private:
  void ReadBody(DataReader& in) override;
  void WriteBody(DataWriter& out) const override;
  void OnRenamed() override;
  bool AllowsTextAfterBody() const override { return true; }

  std::array<std::string, 6> pluginNames_;  // Empty for none.
  RailwayOptions options_;
};

inline SettingFileList<CRailwayPluginSet> RailwayPluginSets;

void BuildPluginSetMenu(CPopupMenu& menu);

}  // namespace maravel
