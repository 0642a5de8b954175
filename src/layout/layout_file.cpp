#include "layout/layout_file.h"

#include "foundation/core/boxes.h"
#include "foundation/core/command_line.h"
#include "foundation/core/text.h"
#include "foundation/data/language.h"
#include "layout/object_ids.h"
#include "layout/plugin_links.h"
#include "plugin/plugin_list.h"
#include "ui/modal_boxes.h"
#include "ui/skin_style.h"

namespace maravel {
namespace {

// Every edit saves the layout for the undo ring. Getting new memory for megabytes of text would take longer
// than writing them, so the result lies in a buffer that is kept, until the next call.
const std::string& WriteText(const CLayout& layout) {
  static std::string text;
  LayoutWriter out;
  text.clear();
  out.SwapText(text);
  layout.Write(out);
  out.SwapText(text);
  return text;
}

}  // namespace

Path LayoutDirectory() { return ResolvePath(ProgramDirectory, "Layout"); }

void ShowFileError(std::string_view text, std::string_view fileName) {
  ShowMessage(text, fileName);
  PlaySkinSound(SkinSound::Error);
}

std::string LayoutToText(const CLayout& layout) { return WriteText(layout); }

SaveResult SaveLayout(CLayout& layout, const Path& directory, std::string_view fileName,
                      const SaveOptions& options) {
  const bool isPlainName = !fileName.empty() && !HasPathSeparator(fileName);
  const Path file = ResolvePath(directory, fileName);
  if (isPlainName && !options.overwrite && FileExists(file)) return SaveResult::Exists;

  if (!isPlainName || !WriteFileSafely(file, WriteText(layout), options.durability)) {
    ShowFileError(LanguageTexts.CannotOpenFile, fileName);
    return SaveResult::Failed;
  }
  if (options.rememberName) layout.fileName = std::string(fileName);
  layout.info.version = kMaravelVersion;
  return SaveResult::Written;
}

void LoadLayoutText(CLayout& layout, const std::string& text) {
  if (const std::optional<LayoutFault> fault = TryLoadLayoutText(layout, text))
    EndWithMessage(Explain(*fault));
}

std::string Explain(const LayoutFault& fault) {
  if (fault.missingPlugins.empty() && !fault.standIns.empty()) {
    std::string names;
    for (const std::string& name : fault.standIns) names += (names.empty() ? "" : ", ") + name;
    return LanguageTexts.LackedPlugin + '\n' + names;
  }
  if (fault.missingPlugins.empty()) return fault.parseError;
  std::string list;
  for (const std::string& name : fault.missingPlugins) list += name + '\n';
  const bool saved = WriteFileSafely(ResolvePath(ProgramDirectory, "LackPlugin.txt"), list);
  return LanguageTexts.LackedPluginMessage + '\n' +
         (saved ? LanguageTexts.LackedPluginListSaved : LanguageTexts.LackedPluginListFailed);
}

std::optional<LayoutFault> TryLoadLayoutText(CLayout& layout, const std::string& text, StandIns standIns) {
  try {
    LayoutReader in(text.c_str());
    layout.Read(in);
  } catch (const CSynErr& error) {
    return LayoutFault{.parseError = error.Describe(layout.fileName + " <Layout>", text.c_str())};
  }
  if (!MissingPluginSet.empty()) {
    return LayoutFault{.missingPlugins = {MissingPluginSet.begin(), MissingPluginSet.end()}};
  }
  if (standIns == StandIns::Refused && !StandInPluginSet.empty()) {
    return LayoutFault{.standIns = {StandInPluginSet.begin(), StandInPluginSet.end()}};
  }
  layout.Start();
  return std::nullopt;
}

}  // namespace maravel
