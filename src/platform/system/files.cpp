/*
 * Resolves names as plugins write them to native paths, and reads, lists and replaces files.
 * ResolvePath walks a name component by component and falls back on a sorted listing where the
 * exact name is missing. Both readers share ReadRegularFile, which checks kind and size on the
 * open descriptor before it allocates. WriteFileSafely goes through a temporary file beside the
 * target, named after the writing thread, so that RemoveWriteLeftovers can tell abandoned files
 * from those in use. Failures are reported through errno, which must be read before another call
 * changes it.
 */
#include "platform/system/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <utility>

#include "platform/system/code_page.h"

namespace maravel {
namespace {

namespace fs = std::filesystem;

// Owns one file descriptor. Close sets it to -1, so the destructor does not close it a second
// time. O_CLOEXEC keeps it out of programs that this process starts.
class Descriptor {
 public:
  Descriptor(const Path& path, int flags) : fd_(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }

  bool IsOpen() const { return fd_ >= 0; }
  int Get() const { return fd_; }

  // Some file systems report a full disk only here.
  bool Close() { return IsOpen() && close(std::exchange(fd_, -1)) == 0; }

  bool Write(std::string_view bytes) const {
    return Transfer(bytes.size(),
                    [&](std::size_t done) { return write(fd_, &bytes[done], bytes.size() - done); });
  }

  bool Read(std::string& bytes) const {
    return Transfer(bytes.size(),
                    [&](std::size_t done) { return read(fd_, &bytes[done], bytes.size() - done); });
  }

 private:
  template <class Step>
  static bool Transfer(std::size_t size, Step step) {
    // `read` and `write` may move fewer bytes than asked, so the step is repeated from `done` on.
    for (std::size_t done = 0; done < size;) {
      const ssize_t count = step(done);
      if (count < 0 && errno == EINTR) continue;
      // A read of 0 means that the file ended early, perhaps because it shrank after its size was
      // taken. That is a failure, not a shorter result.
      if (count <= 0) return false;
      done += count;
    }
    return true;
  }

  int fd_;
};

Path ResolveComponent(const Path& directory, std::string_view name) {
  if (name.empty() || name == ".") return directory;
  // Folding ".." away gives a texture that several plugins share one path, and so one cache entry.
  if (std::error_code error; name == ".." && directory.has_filename() && directory.filename() != ".." &&
                             directory.is_absolute() && !fs::is_symlink(directory, error)) {
    // Not done for a symbolic link, where ".." means the parent of the directory that the link
    // leads to.
    return directory.parent_path();
  }
  const Path exact = directory / ToUtf8(name);
  if (FileExists(exact)) return exact;
  // The list is sorted, so of several names that differ only in case the same one wins each time.
  for (const DirectoryEntry& entry : ListDirectory(directory)) {
    if (EqualsNoCase(entry.name, name)) return entry.path;
  }
  return exact;
}

// Saving through a link changes the file that it names and leaves the link.
Path FollowLinks(const Path& path) {
  std::error_code error;
  const Path target = fs::canonical(path, error);
  // A file that does not exist yet has no canonical path, so the path is then used as given.
  return error ? path : target;
}

// A rename would also replace a file that its owner has made read-only.
bool MayReplace(const Path& path) { return access(path.c_str(), W_OK) == 0 || errno == ENOENT; }

bool WriteReplacement(const Path& temporary, const Path& target, std::string_view bytes,
                      Durability durability) {
  // O_NOFOLLOW refuses a symbolic link under the temporary name, whose target would otherwise be
  // overwritten.
  Descriptor file(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
  if (!file.IsOpen()) return false;
  // The rename puts a new file in place of the old one, so the old permission bits are copied over
  // first.
  if (struct stat old{}; stat(target.c_str(), &old) == 0) fchmod(file.Get(), old.st_mode & 0777);
  // The bytes must be on the disk before the caller renames, or a power cut could leave the final
  // name on an incomplete file.
  return file.Write(bytes) && (durability == Durability::Cached || fsync(file.Get()) == 0) && file.Close();
}

enum class Overlong { Refuse, Cut };

std::optional<std::string> ReadRegularFile(const Path& path, std::size_t limit, Overlong overlong) {
  const Descriptor file(path, O_RDONLY | O_NONBLOCK);  // Opening a named pipe would wait for a writer.
  struct stat status {};
  if (!file.IsOpen() || fstat(file.Get(), &status) != 0) return std::nullopt;
  if (!S_ISREG(status.st_mode)) {
    // No system call has failed here, so errno is set by hand to give SystemErrorText a reason.
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return std::nullopt;
  }
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size > limit && overlong == Overlong::Refuse) {
    errno = EFBIG;
    return std::nullopt;
  }
  // With Cut, a file of 10 bytes and a limit of 4 gives the first 4 bytes; a file of 3 gives all
  // 3.
  std::string bytes(std::min<std::uintmax_t>(size, limit), '\0');
  if (!file.Read(bytes)) return std::nullopt;
  return bytes;
}

constexpr std::string_view kTemporaryPrefix = ".maravel-", kTemporarySuffix = ".tmp";

// Lies in the directory of the target because a rename cannot cross file systems. The thread id,
// as in ".maravel-1234.tmp", keeps threads that write at the same time apart.
Path TemporaryFor(const Path& target) {
  return target.parent_path() /
         (std::string(kTemporaryPrefix) + std::to_string(gettid()) + std::string(kTemporarySuffix));
}

// The thread that a name of `TemporaryFor` belongs to, or none for any other name.
std::optional<pid_t> WriterOf(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return std::nullopt;
  name.remove_prefix(kTemporaryPrefix.size());
  name.remove_suffix(kTemporarySuffix.size());
  pid_t thread = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), thread);
  // Accepts just the form that std::to_string gives: ".maravel-42.tmp" yields 42, while
  // ".maravel-042.tmp" and ".maravel-42x.tmp" yield none. Zero and negative numbers must not reach
  // `kill`, which takes them for process groups.
  if (error != std::errc() || end != name.data() + name.size() || name.starts_with('0') || thread <= 0)
    return std::nullopt;
  return thread;
}

// A thread of any process: Linux signals the thread's process for a thread id too.
bool IsRunning(pid_t thread) { return kill(thread, 0) == 0 || errno != ESRCH; }

}  // namespace

// Splits at both kinds of slash. "Data\Sub/a.bmp" resolves "Data", then "Sub" in the result, then
// "a.bmp". Empty components change nothing, so doubled slashes do no harm and a leading backslash
// stays within `directory`.
Path ResolvePath(const Path& directory, std::string_view name) {
  Path path = name.starts_with('/') ? Path("/") : directory;
  for (std::size_t start = 0; start < name.size();) {
    const std::size_t end = std::min(FindChar(name, "\\/", start), name.size());
    path = ResolveComponent(path, name.substr(start, end - start));
    start = end + 1;
  }
  return path;
}

// Archives made on Windows often unpack with their CP932 names as they are.
std::string PathText(const Path& path) {
  return IsUtf8(path.native()) ? FromUtf8(path.native()) : path.native();
}

std::vector<DirectoryEntry> ListDirectory(const Path& directory) {
  std::vector<DirectoryEntry> entries;
  std::error_code error;
  // The overloads with an error code do not throw. An error on the way ends the list with what was
  // read so far.
  for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code ignored;
    entries.push_back({PathText(entry->path().filename()), entry->path(), entry->is_directory(ignored)});
  }
  std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    const int order = CompareNoCase(a.name, b.name);
    // Names that differ only in case compare equal, so the path decides and the order does not
    // depend on the file system.
    return order != 0 ? order < 0 : a.path < b.path;
  });
  return entries;
}

bool FileExists(const Path& path) {
  struct stat status {};
  // `lstat` does not follow links, so a link whose target is missing exists too.
  return lstat(path.c_str(), &status) == 0;
}

bool IsDirectory(const Path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool EnsureDirectory(const Path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  // Asks for the result instead of trusting the call, which also returns false when the directory
  // was already there.
  return IsDirectory(path);
}

bool RemoveFile(const Path& path) { return unlink(path.c_str()) == 0; }

bool RenameFile(const Path& from, const Path& to) { return rename(from.c_str(), to.c_str()) == 0; }

std::optional<std::string> ReadFile(const Path& path, std::size_t limit) {
  return ReadRegularFile(path, limit, Overlong::Refuse);
}

std::optional<std::string> ReadFileHead(const Path& path, std::size_t count) {
  return ReadRegularFile(path, count, Overlong::Cut);
}

bool WriteFileSafely(const Path& path, std::string_view bytes, Durability durability) {
  const Path target = FollowLinks(path);
  const Path temporary = TemporaryFor(target);
  // Cannot remove a file that another live thread is writing, since WriterOf finds that thread and
  // IsRunning confirms it.
  RemoveWriteLeftovers(target.parent_path());
  if (!MayReplace(target) || !WriteReplacement(temporary, target, bytes, durability) ||
      !RenameFile(temporary, target)) {
    // Removing the temporary file may change errno, so the reason for the failure is kept across
    // it.
    const int reason = errno;
    RemoveFile(temporary);
    errno = reason;
    return false;
  }
  // The new name is an entry of the directory, so that is synced as well. The unnamed Descriptor
  // lives until the end of the statement, after `fsync`.
  if (durability == Durability::Synced) fsync(Descriptor(target.parent_path(), O_RDONLY | O_DIRECTORY).Get());
  return true;
}

void RemoveWriteLeftovers(const Path& directory) {
  std::error_code error;
  for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
    const std::optional<pid_t> writer = WriterOf(entry->path().filename().native());
    std::error_code ignored;
    // The type is that of the entry itself, so links and directories stay even under a matching
    // name.
    if (writer && !IsRunning(*writer) && entry->symlink_status(ignored).type() == fs::file_type::regular)
      RemoveFile(entry->path());
  }
}

std::string SystemErrorText() { return std::strerror(errno); }

bool AppendToFile(const Path& path, std::string_view bytes) {
  // O_APPEND puts each write at the end that the file has at that moment, also when somebody else
  // has added to it.
  Descriptor file(path, O_WRONLY | O_CREAT | O_APPEND);
  return file.IsOpen() && file.Write(bytes) && file.Close();
}

Path GetExeDirectory() {
  std::error_code error;
  // An unreadable link gives an empty path, not an exception.
  return fs::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace maravel
