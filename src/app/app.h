// The order in which the program comes up and goes down.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/system/files.h"
#include "platform/system/instance_lock.h"

namespace maravel {

// What needs no window: the command line, the language and the settings.
void PreInit(const Path& programDirectory, std::vector<std::string> arguments);

// Holds the window and the devices. It takes down whatever Init got as far as bringing up.
class CApp {
 public:
  CApp() = default;
  CApp(const CApp&) = delete;
  CApp& operator=(const CApp&) = delete;
  ~CApp();

  // A failure has been reported when it returns false.
  bool Init();

 private:
  std::optional<InstanceLock> instanceLock_;
};

}  // namespace maravel
