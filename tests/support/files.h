// Directories for tests: the project's own, and temporary ones to write into.
#pragma once

#include "foundation/core/scoped_value.h"
#include "platform/system/files.h"

namespace maravel {

Path SourceDirectory();
inline Path DataDirectory() { return SourceDirectory() / "data"; }

// Fills LanguageTexts from data/Language.txt. Every test starts with them.
void LoadStockLanguage();

// Is removed with everything in it at the end of its scope.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory();

  const Path& Root() const { return root_; }
  Path operator/(const Path& relative) const { return root_ / relative; }

  // Makes the directories on the way, and returns the file's path.
  Path Write(const Path& relative, std::string_view bytes) const;
  // Empty when there is no such file.
  std::string Read(const Path& relative) const;
  // Copies a file or directory of data/ to the same place here; by default all of it.
  void CopyStock(const Path& relative = {}) const;

 private:
  Path root_;
};

// An empty ProgramDirectory for the length of a scope.
class TemporaryProgramDirectory : public TemporaryDirectory {
 public:
  TemporaryProgramDirectory();

 private:
  ScopedValue<Path> programDirectory_;
};

}  // namespace maravel
