// Makes writes fail part-way, as on a disk that fills up.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace maravel {

// While it lasts, no file that this process writes grows beyond the size.
class FullDisk {
 public:
  explicit FullDisk(rlim_t maxFileSize) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &usual_);
    const rlimit limit{maxFileSize, usual_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &usual_); }

 private:
  rlimit usual_{};
};

}  // namespace maravel
