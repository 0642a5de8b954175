/*
 * Collects the kernel version and the memory sizes; the version stays 0 if `uname` fails.
 */
#include "platform/system/system_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>

namespace maravel {

SystemInfo GetSystemInfo() {
  SystemInfo info;
  if (utsname name{}; uname(&name) == 0) {
    // Reads "6.8.0-45-generic" as 6, 8 and 0 and stops at the dash. Numbers that are missing keep
    // their 0.
    std::sscanf(name.release, "%d.%d.%d", &info.majorVersion, &info.minorVersion, &info.build);
  }
  const std::uint64_t pageSize = sysconf(_SC_PAGESIZE);
  info.availableMemory = pageSize * sysconf(_SC_AVPHYS_PAGES);
  info.totalMemory = pageSize * sysconf(_SC_PHYS_PAGES);
  return info;
}

}  // namespace maravel
