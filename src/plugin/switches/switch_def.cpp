/*
 * Reads a DefineSwitch block into a definition and finds the label of its current value.
 */
#include "plugin/switches/switch_def.h"

#include "foundation/data/language.h"
#include "plugin/model_plugin.h"
#include "plugin/model_reader.h"
#include "plugin/switches/system_switches.h"

namespace maravel {

std::optional<CSwitchDef> CSwitchDef::Parse(ModelReader& in, int id) {
  const char* const statement = in.Cursor();
  const std::optional<std::string> name = in.TryBeginNamed("DefineSwitch");
  if (!name) return std::nullopt;
  // An expression looks for a system switch first, so a definition with such a name could not be
  // reached from one.
  if (FindSystemSwitch(*name)) FailOnName(statement, LanguageTexts.ReservedSwitchName, *name);
  if (in.plugin.FindSwitch(*name)) FailOnName(statement, LanguageTexts.OverlappedSwitchName, *name);

  CSwitchDef definition;
  definition.id = id;
  definition.name = *name;
  in.TryRead("GroupCommon", definition.groupCommon);
  // The order in the file gives the values: the first Entry labels 0, the second 1.
  for (std::string label; in.TryRead("Entry", label);) definition.entries.push_back(label);
  in.End();
  return definition;
}

std::string_view CSwitchDef::GetCurrentEntry() const {
  return value >= 0 && value < std::ssize(entries) ? std::string_view(entries[value]) : "";
}

}  // namespace maravel
