// Runs the independent tools that tests check our files against.
#pragma once

#include <string>
#include <vector>

namespace maravel {

struct CommandResult {
  int status = -1;     // The exit status; -1 after a signal.
  std::string output;  // Standard output. Standard error goes where the test's own does.
};

// The program is looked for on the PATH, and each argument reaches it as it stands.
CommandResult RunCommand(const std::vector<std::string>& arguments);

// Its standard output. Throws when the command fails, which fails the test.
std::string OutputOf(const std::vector<std::string>& arguments);

}  // namespace maravel
