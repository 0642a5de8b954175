// Layouts as files and texts: the user's own, the snapshots of the undo ring, and what a host sends.
#pragma once

#include <optional>

#include "layout/layout.h"
#include "platform/system/files.h"

namespace maravel {

inline constexpr std::string_view kLayoutExtension = "mv2";
// Far above any railway built by hand; also what a session can send.
inline constexpr std::size_t kMaxLayoutBytes = std::size_t{128} << 20;

Path LayoutDirectory();

// A box with the file's name as its title, and the error sound.
void ShowFileError(std::string_view text, std::string_view fileName);

std::string LayoutToText(const CLayout& layout);

struct SaveOptions {
  bool overwrite = false;
  bool rememberName = false;  // It becomes the layout's file name.
  Durability durability = Durability::Synced;
};

enum class SaveResult {
  Written = 0,
  Failed = 1,  // A box says so. The old file and the layout are as they were.
  Exists = 2,  // Nothing was written or shown.
};

// A text larger than a layout file may be is refused, as the program could not open it again. With
// `whyNot`, a failure shows nothing and leaves its reason there.
SaveResult SaveLayout(CLayout& layout, const Path& directory, std::string_view fileName,
                      const SaveOptions& options, std::string* whyNot = nullptr);

// The text of a layout file. Nothing when it cannot be read, and `whyNot` then says why, in the user's words:
// the system's reason, or that it is empty or too large.
std::optional<std::string> ReadLayoutFile(const Path& file, std::string& whyNot);

// Why a layout file could not be read, found without reading it; empty when nothing is known against it.
std::string WhyLayoutFileUnreadable(const Path& file);

// Every load goes into a layout without content, and ends with one simulation step.

// A parse error ends the program, and so do missing plugins, which are listed in LackPlugin.txt first.
void LoadLayoutText(CLayout& layout, const std::string& text);

// One of them says why a text did not load.
struct LayoutFault {
  std::string parseError{};  // With the label, the line and the message.
  // "Type\Name", sorted, by the names that the layout gives: every plugin that it asks for and that is not
  // installed, those whose type's default could stand in too.
  std::vector<std::string> missingPlugins{};
  std::vector<std::string> standIns{};  // The same, for plugins whose type's default stood in.
};

// The message for the user: a title, a line break and the lines under it. The plugins that it names are
// listed in LackPlugin.txt first.
std::string Explain(const LayoutFault& fault);

// The lines that go under "The file could not be opened.": for a parse error its line, the text there and the
// message; else as Explain.
std::string ExplainUnder(const LayoutFault& fault);

// After a load that succeeded, the plugins that stand-ins show: listed in LackPlugin.txt as missing ones are,
// and named in the lines of the message. Nothing when every plugin was there.
std::optional<std::string> ExplainStandIns();

// Whether the type's default may stand in for a plugin that is not installed. A file that is opened keeps
// the default; the members of a session must all run the plugins that the layout names.
enum class StandIns : bool { Allowed, Refused };

// After a fault the layout is fit only to be destroyed.
[[nodiscard]] std::optional<LayoutFault> TryLoadLayoutText(CLayout& layout, const std::string& text,
                                                           StandIns standIns = StandIns::Allowed);

// The first two blocks, for a list of files. Nothing when there is no header; any other fault throws CSynErr.
std::optional<LayoutInfo> ReadLayoutInfo(DataReader& in);

}  // namespace maravel
