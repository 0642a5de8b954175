#include "platform/system/instance_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/system/files.h"

namespace maravel {
namespace {

std::optional<Path> LockDirectory() {
  const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && IsDirectory(runtime)) return runtime;

  // Anybody can make this name first, so it is trusted only as a real directory of our own.
  const Path directory = "/tmp/maravel-" + std::to_string(getuid());
  mkdir(directory.c_str(), S_IRWXU);
  struct stat status;
  if (lstat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid()) {
    return std::nullopt;
  }
  return directory;
}

}  // namespace

InstanceLock::InstanceLock(std::string_view name) {
  const std::optional<Path> directory = LockDirectory();
  if (!directory) return;
  file_ = open((*directory / name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  // A record lock, not flock: a forked child, such as the one that shows a message box, would share a flock
  // and keep it after the program has been killed. A record lock belongs to this process alone.
  struct flock whole {
    .l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0
  };
  heldByAnother_ = file_ >= 0 && fcntl(file_, F_SETLK, &whole) != 0 && (errno == EACCES || errno == EAGAIN);
}

InstanceLock::~InstanceLock() {
  if (file_ >= 0) close(file_);
}

}  // namespace maravel
