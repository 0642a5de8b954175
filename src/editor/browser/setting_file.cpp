/*
 * Keeps one named setting per text file, in a directory named after its type. Open reads a file in
 * two stages: the header decides whether the file belongs to the type at all, the body whether the
 * setting is usable. Saving and renaming both get their target from PathFor, which yields either
 * the path of a setting to be replaced or one where no file exists yet. The derived class supplies
 * just the body, and its OnRenamed runs once name and path are both new.
 */
#include "editor/browser/setting_file.h"

#include "foundation/core/command_line.h"
#include "foundation/core/log.h"
#include "foundation/core/text.h"
#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/data/language.h"
#include "layout/layout_file.h"

namespace maravel {
namespace {

constexpr std::string_view kExtension = ".txt";
constexpr float kOldestVersion = 2;

// The constant false lets a caller report and fail in one expression.
bool Complain(const std::string& text, const std::string& fileName) {
  ShowFileError(text, fileName);
  return false;
}

}  // namespace

// The type is kept as a view, so its characters must outlive the object, as those of a kType
// constant do. There is no path until Open or SaveNew sets one.
SettingFile::SettingFile(std::string_view type, std::string name) : type_(type), name_(std::move(name)) {}

// The entries' names come without the extension.
std::vector<DirectoryEntry> SettingFile::FilesOf(std::string_view type) {
  std::vector<DirectoryEntry> files = ListDirectory(ResolvePath(ProgramDirectory, type));
  std::erase_if(files,
                [](const auto& file) { return file.isDirectory || !EndsWithNoCase(file.name, kExtension); });
  // The filter above ensures that there are four bytes to cut. "Fast.TXT" becomes "Fast", and
  // GetFileName then says "Fast.txt", while the path keeps the real spelling.
  for (DirectoryEntry& file : files) file.name.resize(file.name.size() - kExtension.size());
  return files;
}

std::string SettingFile::GetFileName() const { return name_ + std::string(kExtension); }

bool SettingFile::Open(const Path& file) {
  fault_.clear();
  const std::optional<std::string> text = ReadFile(file, kMaxTextFileBytes);
  if (!text) {
    fault_ = SystemErrorText();
    return false;
  }
  // Set before parsing, so that a file with a faulty body can still be renamed or deleted.
  path_ = file;
  bool hasHeader = false;
  try {
    // A byte order mark would hide the header, and so the file, from the one who wrote it by hand.
    DataReader in(*text, text->starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
    // Declared outside the try block, so an error in the body still returns true, while one thrown
    // by the header check returns false.
    hasHeader = in.TryHeader(type_, kOldestVersion).has_value();
    if (!hasHeader) {
      fault_ = text->empty() ? LanguageTexts.FileIsEmpty : Format("Line 1: %s", LanguageTexts.SyntaxError);
      return false;
    }
    // Comes after the header, which makes a wrong encoding a fault of the body: the file stays
    // listed, but unusable.
    RequireShiftJis(text->c_str());
    in.Begin(type_);
    ReadBody(in);
    in.End();
    if (!AllowsTextAfterBody()) in.RequireEndOfText();
  } catch (const CSynErr& error) {
    Log("%s\n", error.Describe(Format("%s <%s>", type_, name_), text->c_str()));
    const std::optional<int> line = error.Line(text->c_str());
    fault_ = line ? Format("Line %d: %s", *line, error.Message()) : error.Message();
    usable_ = false;
  }
  return hasHeader;
}

void ReportUnusableSettingFiles(std::string_view type, const std::vector<std::string>& faults) {
  constexpr std::size_t kMostShown = 10;  // A box has room for so many.
  if (faults.empty()) return;
  std::string text = LanguageTexts.SettingFilesNotUsed;
  // Of 12 faults, the first 10 are shown, followed by a line of dots.
  for (std::size_t i = 0; i < std::min(faults.size(), kMostShown); ++i) text += '\n' + faults[i];
  if (faults.size() > kMostShown) text += "\n...";
  Log("%s\n", text);
  ShowFileError(text, type);
}

// The whole text is built in memory first, so an exception from WriteBody leaves the file on disk
// untouched.
bool SettingFile::Save() const {
  DataWriter out;
  out.Header(type_);
  out.Begin(type_);
  WriteBody(out);
  out.End();
  return WriteFileSafely(path_, out.Text());
}

std::optional<Path> SettingFile::PathFor(const std::string& name, const SettingFile* replaced) const {
  if (replaced) return replaced->path_;
  const Path directory = ResolvePath(ProgramDirectory, type_);
  if (name.empty() || HasPathSeparator(name) || !EnsureDirectory(directory)) return std::nullopt;
  // Not through ResolvePath, which would take a name in another case for the same.
  Path path = directory / ToUtf8(name).append(kExtension);
  // Catches files that are not in the list too, such as one left out for its header.
  if (FileExists(path)) return std::nullopt;
  return path;
}

// Reports nothing itself; the caller has to tell the user of a failure.
bool SettingFile::SaveNew(const SettingFile* replaced) {
  const std::optional<Path> path = PathFor(name_, replaced);
  if (!path) return false;
  path_ = *path;
  return Save();
}

bool SettingFile::RenameFile(const std::string& name, const SettingFile* replaced) {
  const std::optional<Path> path = PathFor(name, replaced);
  // The qualifier is needed because the member function hides the free one of the same name. Name
  // and path change after success, so the message still gives the old file name.
  if (!path || !maravel::RenameFile(path_, *path))
    return Complain(LanguageTexts.ErrorDuringRename, GetFileName());
  path_ = *path;
  name_ = name;
  OnRenamed();
  return true;
}

bool SettingFile::DeleteFile() const {
  // The right side runs only if the removal fails. Taking the setting out of its list is left to
  // the caller.
  return RemoveFile(path_) || Complain(LanguageTexts.ErrorDuringDelete, GetFileName());
}

}  // namespace maravel
