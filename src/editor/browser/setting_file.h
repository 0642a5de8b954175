// The small files in which a user keeps settings by name: railway plugin sets and consist templates. Each
// type has a directory of its own, and the name of the file is the name of the setting.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/files.h"

namespace maravel {

class DataReader;
class DataWriter;

class SettingFile {
 public:
  // `type` names the directory, the DatafileType and the body's block.
  SettingFile(std::string_view type, std::string name);
  virtual ~SettingFile() = default;

  static std::vector<DirectoryEntry> FilesOf(std::string_view type);

  const std::string& Name() const { return name_; }
  std::string GetFileName() const;

  // False for a file without a fitting header. One with a faulty body can still be renamed and deleted, but
  // is not usable. Faults go to the log, and Fault says them in a line.
  bool Open(const Path& file);
  bool IsUsable() const { return usable_; }
  const std::string& Fault() const { return fault_; }

  // Neither touches another file than its own and that of `replaced`, which is lost only on success.
  bool SaveNew(const SettingFile* replaced = nullptr);
  // A failure of these two has been reported.
  bool RenameFile(const std::string& name, const SettingFile* replaced = nullptr);
  bool DeleteFile() const;

 protected:
  bool Save() const;

 private:
  // What stands inside the body's block.
  virtual void ReadBody(DataReader& in) = 0;
  virtual void WriteBody(DataWriter& out) const = 0;
  virtual void OnRenamed() = 0;
  virtual bool AllowsTextAfterBody() const { return false; }

  std::optional<Path> PathFor(const std::string& name, const SettingFile* replaced) const;

  std::string_view type_;
  std::string name_;
  Path path_;
  bool usable_ = true;
  std::string fault_;
};

// One box for all the files of a type that cannot be used: "name.txt: why" each.
void ReportUnusableSettingFiles(std::string_view type, const std::vector<std::string>& faults);

// All files of a type that has a `kType` and is made from its name.
template <class File>
class SettingFileList {
 public:
  // The user is told once of the files that cannot be used, for they are theirs: whether they stay in the
  // list, unusable, or are left out.
  void Load() {
    Clear();
    std::vector<std::string> faults;
    for (const DirectoryEntry& entry : SettingFile::FilesOf(File::kType)) {
      auto file = std::make_unique<File>(entry.name);
      const bool listed = file->Open(entry.path);
      if (!file->Fault().empty()) faults.push_back(file->GetFileName() + ": " + file->Fault());
      if (listed) Add(std::move(file));
    }
    ReportUnusableSettingFiles(File::kType, faults);
  }

  File& Add(std::unique_ptr<File> file) { return *files_.emplace_back(std::move(file)); }
  void Erase(const File* file) {
    std::erase_if(files_, [file](const auto& own) { return own.get() == file; });
  }
  void Clear() { files_.clear(); }

  // Byte for byte: names that differ in case are different.
  File* Find(std::string_view name) const {
    const auto found = std::ranges::find_if(files_, [name](const auto& own) { return own->Name() == name; });
    return found != files_.end() ? found->get() : nullptr;
  }
  // For a menu or a box, whose file may have gone since it was opened.
  bool Contains(const File* file) const {
    return std::ranges::any_of(files_, [file](const auto& own) { return own.get() == file; });
  }

  const std::vector<std::unique_ptr<File>>& Files() const { return files_; }

 private:
  std::vector<std::unique_ptr<File>> files_;
};

}  // namespace maravel
