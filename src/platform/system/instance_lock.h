// Keeps a user from running the program twice. The lock is on a file in $XDG_RUNTIME_DIR, else in a
// temporary directory of the user's own, and the kernel frees it however the process ends. Within one
// process a second lock of the same name is not seen.
#pragma once

#include <string_view>

namespace maravel {

class InstanceLock {
 public:
  explicit InstanceLock(std::string_view name);
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  // False also when no lock file could be made: that is no reason not to run.
  bool IsHeldByAnother() const { return heldByAnother_; }

 private:
  int file_ = -1;
  bool heldByAnother_ = false;
};

}  // namespace maravel
