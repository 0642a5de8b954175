#include "shell/layout_file_list.h"

#include <algorithm>
#include <variant>

#include "foundation/core/log.h"
#include "foundation/core/text.h"
#include "foundation/data/data_reader.h"
#include "foundation/data/language.h"
#include "layout/layout_file.h"
#include "shell/open_layout.h"

namespace maravel {
namespace {

Path PathOf(std::string_view fileName) { return ResolvePath(LayoutDirectory(), fileName); }

// The header nearly always lies in the first few hundred bytes of what may be megabytes, and a long comment
// before it is all that may push it further. Reading more would let one huge file stop the list. A file
// that cannot be a layout gets the reason instead, so that the user sees it and learns why it does not open.
std::variant<LayoutInfo, std::string> ReadFileInfo(const DirectoryEntry& file) {
  constexpr std::size_t kUsualHeader = 1024, kLongestHeader = 64 << 10;
  std::string fault = WhyLayoutFileUnreadable(file.path);
  if (!fault.empty()) return fault;
  fault = LanguageTexts.NotALayoutFile;
  for (const std::size_t length : {kUsualHeader, kLongestHeader}) {
    const std::optional<std::string> text = ReadFileHead(file.path, length);
    if (!text) return SystemErrorText();
    try {
      DataReader in(*text);
      if (std::optional<LayoutInfo> info = ReadLayoutInfo(in)) return *info;
    } catch (const CSynErr& error) {
      const std::optional<int> line = error.Line(text->c_str());
      fault = line ? Format("Line %d: %s", *line, error.Message()) : error.Message();
    }
  }
  return fault;
}

std::vector<DirectoryEntry> LayoutFiles() {
  std::vector<DirectoryEntry> files = ListDirectory(LayoutDirectory());
  std::erase_if(files,
                [&](const DirectoryEntry& file) { return file.isDirectory || !IsLayoutFileName(file.name); });
  std::ranges::stable_sort(files, {}, &DirectoryEntry::name);
  return files;
}

}  // namespace

bool IsLayoutFileName(std::string_view name) {
  return !HasPathSeparator(name) && EndsWithNoCase(name, "." + std::string(kLayoutExtension));
}

bool IsOpenLayoutFile(std::string_view fileName) {
  return !CurrentLayout->fileName.empty() && PathOf(fileName) == PathOf(CurrentLayout->fileName);
}

void CLayoutFileList::Refresh() {
  Clear();
  const Path openFile = PathOf(CurrentLayout->fileName);
  int openRow = -1;
  for (const DirectoryEntry& file : LayoutFiles()) {
    // Names that differ only in letters outside the code page read alike. A row must never mean another file.
    if (PathOf(file.name) != file.path) continue;
    const std::variant<LayoutInfo, std::string> info = ReadFileInfo(file);
    if (file.path == openFile) {
      openRow = RowCount();
      CurrentLayout->fileName = file.name;
    }
    if (const auto* const fault = std::get_if<std::string>(&info)) {
      Log("%s cannot be opened: %s\n", file.name, *fault);
      AddIconItem({file.name, LanguageTexts.CannotBeOpened, *fault}, Icon());
    } else {
      const LayoutInfo& read = std::get<LayoutInfo>(info);
      AddIconItem({file.name, read.date, read.note}, Icon());
    }
  }
  Select(openRow);
  if (openRow >= 0) EnsureVisible(openRow);
}

bool CLayoutFileList::Delete(const std::string& fileName) {
  const bool isOpen = IsOpenLayoutFile(fileName);
  if (!RemoveFile(PathOf(fileName))) {
    ShowFileError(LanguageTexts.ErrorDuringDelete, fileName);
    return false;
  }
  // Another file may come to answer to the name, and would be overwritten unasked.
  if (isOpen) CurrentLayout->fileName.clear();
  Refresh();
  return true;
}

bool CLayoutFileList::OnRename(CListViewItem& row, const std::string& text) {
  const std::string &oldName = row.Text(), newName = EnsureExtension(text, kLayoutExtension);
  if (EqualsNoCase(newName, oldName)) return false;
  if (FileExists(PathOf(newName))) {
    ShowFileError(LanguageTexts.FileAlreadyExists, newName);
    return false;
  }
  const bool isOpen = IsOpenLayoutFile(oldName);
  if (!IsLayoutFileName(newName) || !RenameFile(PathOf(oldName), PathOf(newName))) {
    ShowFileError(LanguageTexts.ErrorDuringRename, oldName);
    return false;
  }
  if (isOpen) CurrentLayout->fileName = newName;
  return true;
}

}  // namespace maravel
