/*
 * Turns layouts into text and files and back, and words what went wrong. SaveLayout writes the
 * text and replaces the file only after its checks have passed. Loading takes a text, for instance
 * from ReadLayoutFile, through TryLoadLayoutText, which shows nothing and returns a LayoutFault
 * for Explain or ExplainUnder to put into words; LoadLayoutText ends the program instead.
 * MissingPluginSet and StandInPluginSet are shared by all loads, so they have to be consulted
 * before the next one.
 */
#include "layout/layout_file.h"

#include <algorithm>
#include <set>

#include "foundation/core/boxes.h"
#include "foundation/core/command_line.h"
#include "foundation/core/text.h"
#include "foundation/data/language.h"
#include "foundation/data/scanner.h"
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
  // The first swap lends the kept buffer to the writer, the second takes it back filled. As the
  // buffer is static, two threads must not be in here at once.
  out.SwapText(text);
  layout.Write(out);
  out.SwapText(text);
  return text;
}

// What CSynErr::Describe sets above and below the text at the error.
constexpr std::string_view kRule = "----";
// A box has room for so many; LackPlugin.txt holds them all.
constexpr std::size_t kMaxNamesShown = 10;

// `title`, the names, and whether LackPlugin.txt, which lists them all, could be written.
std::string ListPlugins(std::string_view title, const std::vector<std::string>& names) {
  std::string list, shown(title);
  for (const std::string& name : names) list += name + '\n';
  // With 12 names the box shows ten and an ellipsis, while the file lists all 12.
  for (std::size_t i = 0; i < std::min(names.size(), kMaxNamesShown); ++i) shown += '\n' + names[i];
  if (names.size() > kMaxNamesShown) shown += "\n...";
  const bool saved = WriteFileSafely(ResolvePath(ProgramDirectory, "LackPlugin.txt"), list);
  return shown + '\n' + (saved ? LanguageTexts.LackedPluginListSaved : LanguageTexts.LackedPluginListFailed);
}

// Whole megabytes, rounded up, so a file just over the limit does not read as one at it.
int Megabytes(std::uintmax_t bytes) { return static_cast<int>((bytes + (1 << 20) - 1) >> 20); }

}  // namespace

Path LayoutDirectory() { return ResolvePath(ProgramDirectory, "Layout"); }

void ShowFileError(std::string_view text, std::string_view fileName) {
  ShowMessage(text, fileName);
  PlaySkinSound(SkinSound::Error);
}

// Returns a copy, which the next use of the shared buffer leaves alone.
std::string LayoutToText(const CLayout& layout) { return WriteText(layout); }

SaveResult SaveLayout(CLayout& layout, const Path& directory, std::string_view fileName,
                      const SaveOptions& options, std::string* whyNot) {
  // A name with a separator could lead out of `directory`. Like an empty one it is never looked up
  // as an existing file, but ends in Failed without a reason.
  const bool isPlainName = !fileName.empty() && !HasPathSeparator(fileName);
  const Path file = ResolvePath(directory, fileName);
  if (isPlainName && !options.overwrite && FileExists(file)) return SaveResult::Exists;

  const auto fail = [&](std::string reason) {
    if (whyNot) {
      *whyNot = std::move(reason);
    } else {
      ShowFileError(LanguageTexts.CannotSaveFile + (reason.empty() ? "" : '\n' + reason), fileName);
    }
    return SaveResult::Failed;
  };
  if (!isPlainName) return fail({});
  const std::string& text = WriteText(layout);
  // Checked before the file is touched, so the old one survives. A text of exactly 128 MB passes;
  // one byte more is reported as 129 against 128.
  if (text.size() > kMaxLayoutBytes) {
    return fail(std::string(
        Format(LanguageTexts.LayoutTooLargeToSave, Megabytes(text.size()), Megabytes(kMaxLayoutBytes))));
  }
  if (!WriteFileSafely(file, text, options.durability)) return fail(SystemErrorText());
  // Name and version change only once the file is written, so a failed save leaves the layout as
  // it was. The version is updated even when the name is not remembered.
  if (options.rememberName) layout.fileName = std::string(fileName);
  layout.info.version = kMaravelVersion;
  return SaveResult::Written;
}

std::string WhyLayoutFileUnreadable(const Path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error) return error.message();
  if (std::filesystem::is_directory(status)) return std::make_error_code(std::errc::is_a_directory).message();
  // The size checks below are meant for regular files. For others the empty answer lets
  // ReadLayoutFile fall back on the system's reason.
  if (!std::filesystem::is_regular_file(status)) return {};
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return error.message();
  if (size == 0) return LanguageTexts.FileIsEmpty;
  if (size > kMaxLayoutBytes)
    return std::string(Format(LanguageTexts.FileTooLarge, Megabytes(size), Megabytes(kMaxLayoutBytes)));
  return {};
}

std::optional<std::string> ReadLayoutFile(const Path& file, std::string& whyNot) {
  std::optional<std::string> text = LoadTextFile(file, kMaxLayoutBytes);
  if (text) return text;
  const std::string reason = SystemErrorText();  // Before anything else can change it.
  whyNot = WhyLayoutFileUnreadable(file);
  if (whyNot.empty()) whyNot = reason;
  return std::nullopt;
}

void LoadLayoutText(CLayout& layout, const std::string& text) {
  if (const std::optional<LayoutFault> fault = TryLoadLayoutText(layout, text))
    EndWithMessage(Explain(*fault));
}

std::string Explain(const LayoutFault& fault) {
  if (!fault.missingPlugins.empty())
    return ListPlugins(LanguageTexts.LackedPluginMessage, fault.missingPlugins);
  if (!fault.standIns.empty()) return ListPlugins(LanguageTexts.LackedPlugin, fault.standIns);
  return fault.parseError;
}

std::string ExplainUnder(const LayoutFault& fault) {
  if (!fault.missingPlugins.empty() || !fault.standIns.empty()) return Explain(fault);
  // The label is the box's title. Of the text at the error, the first statement is enough: a line written by
  // hand may hold many.
  std::vector<std::string_view> lines;
  bool excerptFollows = false;
  const std::string_view text = fault.parseError;
  // Starting at the first line break leaves out the label.
  for (std::size_t start = text.find('\n'); start != std::string_view::npos;) {
    const std::size_t end = text.find('\n', start + 1);
    std::string_view line = text.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
    start = end;
    if (line.starts_with(kRule)) {
      excerptFollows = !excerptFollows && lines.size() == 1;
      continue;
    }
    if (excerptFollows && line.find(';') != std::string_view::npos) line = line.substr(0, line.find(';') + 1);
    excerptFollows = false;
    if (!line.empty()) lines.push_back(line);
  }
  // A text without a line break has nothing under its label and is returned whole.
  if (lines.empty()) return fault.parseError;
  std::string joined(lines.front());
  for (std::size_t i = 1; i < lines.size(); ++i) joined += '\n' + std::string(lines[i]);
  return joined;
}

std::optional<std::string> ExplainStandIns() {
  if (StandInPluginSet.empty()) return std::nullopt;
  return ListPlugins(LanguageTexts.StandInPluginMessage, {StandInPluginSet.begin(), StandInPluginSet.end()});
}

std::optional<LayoutFault> TryLoadLayoutText(CLayout& layout, const std::string& text, StandIns standIns) {
  try {
    LayoutReader in(text);
    layout.Read(in);
  } catch (const CSynErr& error) {
    // The label takes layout.fileName, so the name has to be set before loading to appear in the
    // message. Exceptions other than CSynErr pass through to the caller.
    return LayoutFault{.parseError = error.Describe(layout.fileName + " <Layout>", text.c_str())};
  }
  if (!MissingPluginSet.empty()) {
    std::set<std::string> lacking = MissingPluginSet;
    for (const std::string& name : StandInPluginSet) NoteLackingPlugin(lacking, name);
    return LayoutFault{.missingPlugins = {lacking.begin(), lacking.end()}};
  }
  if (standIns == StandIns::Refused && !StandInPluginSet.empty()) {
    return LayoutFault{.standIns = {StandInPluginSet.begin(), StandInPluginSet.end()}};
  }
  // Reached only without a fault, as Start needs a layout that was read completely.
  layout.Start();
  return std::nullopt;
}

}  // namespace maravel
