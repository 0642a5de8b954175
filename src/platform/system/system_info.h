// What the debug log says about the machine.
#pragma once

#include <cstdint>

namespace maravel {

struct SystemInfo {
  int majorVersion = 0, minorVersion = 0, build = 0;   // Of the kernel.
  std::uint64_t availableMemory = 0, totalMemory = 0;  // Bytes.
};

SystemInfo GetSystemInfo();

}  // namespace maravel
