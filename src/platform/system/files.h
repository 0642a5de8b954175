// Files. A `Path` is native and may hold any UTF-8; a name is CP932 as a plugin or a user wrote it, with
// backslashes and in any case. The program never changes its current directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maravel {

using Path = std::filesystem::path;

// The file that `name` means in `directory`. Each component is taken exactly when it exists, else without
// regard to case, else as written, so the result also serves for a new file.
Path ResolvePath(const Path& directory, std::string_view name);

// A path or a part of one as CP932, for lists, messages and the log.
std::string PathText(const Path& path);

struct DirectoryEntry {
  std::string name;
  Path path;
  bool isDirectory = false;
};

// Sorted by name without regard to case; empty when the directory cannot be read.
std::vector<DirectoryEntry> ListDirectory(const Path& directory);

bool FileExists(const Path& path);  // Of any kind, readable or not.
bool IsDirectory(const Path& path);
bool EnsureDirectory(const Path& path);
bool RemoveFile(const Path& path);
bool RenameFile(const Path& from, const Path& to);  // Replaces `to` silently.

// What a reader that names no bound of its own takes at most: a damaged or sparse file may claim gigabytes.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;
// Definitions and settings that a person writes.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{16} << 20;

// The bytes of a regular file, untranslated. A file larger than `limit` is refused as an unreadable one is,
// before anything is allocated. A failure leaves its reason for SystemErrorText.
std::optional<std::string> ReadFile(const Path& path, std::size_t limit = kMaxFileBytes);

// At most the first `count` bytes of a regular file, however large it is.
std::optional<std::string> ReadFileHead(const Path& path, std::size_t count);

enum class Durability {
  Synced,  // On the disk when the call returns: for everything that a user would miss.
  Cached,  // Whole or absent, but a power cut may lose it.
};

// Writes a temporary file and renames it over `path`: after a failure or a crash the old file is whole. A
// failure leaves its reason for SystemErrorText.
[[nodiscard]] bool WriteFileSafely(const Path& path, std::string_view bytes,
                                   Durability durability = Durability::Synced);

// Why the last system call of this thread failed, in the system's words: "No space left on device".
std::string SystemErrorText();

// Removes the temporary files that writes killed before their rename left in `directory`, and nothing else:
// only names that `WriteFileSafely` gives, and only those of threads that no longer run.
void RemoveWriteLeftovers(const Path& directory);

bool AppendToFile(const Path& path, std::string_view bytes);

Path GetExeDirectory();

}  // namespace maravel
