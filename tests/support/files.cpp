/*
 * Gives tests the project's data and temporary directories that they can fill. Failures to create
 * or write throw, while a missing file reads as empty and failed removal is ignored.
 */
#include "support/files.h"

#include <cstdlib>
#include <stdexcept>

#include "foundation/core/command_line.h"
#include "foundation/data/language.h"

namespace maravel {

namespace fs = std::filesystem;

Path SourceDirectory() { return MARAVEL_SOURCE_DIRECTORY; }

void LoadStockLanguage() {
  const ScopedValue stock(ProgramDirectory, DataDirectory());
  LoadLanguage();
}

TemporaryDirectory::TemporaryDirectory() {
  // mkdtemp replaces the six X's in place, so afterwards the string holds the directory's real
  // name.
  std::string pattern = fs::temp_directory_path() / "maravel-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
  root_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  // With an error code remove_all reports a failure instead of throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

Path TemporaryDirectory::Write(const Path& relative, std::string_view bytes) const {
  const Path path = root_ / relative;
  if (!EnsureDirectory(path.parent_path()) || !WriteFileSafely(path, bytes, Durability::Cached)) {
    throw std::runtime_error("cannot write " + path.string());
  }
  return path;
}

std::string TemporaryDirectory::Read(const Path& relative) const {
  return ReadFile(root_ / relative).value_or("");
}

void TemporaryDirectory::CopyStock(const Path& relative) const {
  // For the default empty path the parent is root_ itself, and the copy merges data/ into it.
  fs::create_directories((root_ / relative).parent_path());
  fs::copy(DataDirectory() / relative, root_ / relative,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The base class makes the directory before Root() is read here. On the way out the old
// ProgramDirectory returns before the directory is removed.
TemporaryProgramDirectory::TemporaryProgramDirectory() : programDirectory_(ProgramDirectory, Root()) {}

}  // namespace maravel
