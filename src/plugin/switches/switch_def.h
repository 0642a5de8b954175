// A switch that a plugin declares with DefineSwitch: a named integer with a label for each value. Every
// instance has its own value; the definition holds that of the instance bound last.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace maravel {

class CListView;
class ModelReader;

class CSwitchDef {
 public:
  // Nothing when no DefineSwitch block stands at the cursor.
  static std::optional<CSwitchDef> Parse(ModelReader& in, int id);

  // Empty for a value without a label.
  std::string_view GetCurrentEntry() const;
  bool IsGroupCommon() const { return !groupCommon.empty(); }

  void FillEntryList(CListView& list) const;
  // Takes over what the user has chosen in that list, into `slot` too if there is one. In a network session
  // a switch with a static id is not stored but sent: it comes back to all members in the same step.
  void SelectEntry(CListView& list, int* slot, int staticId);

  int id = 0;  // The index into an instance's values.
  int value = 0;
  std::string name;
  std::string groupCommon;  // The cars of a train share the value of all switches with one key.
  std::vector<std::string> entries;
};

}  // namespace maravel
