/*
 * Runs a program through popen's shell and collects its output and exit status. RunCommand reads
 * the pipe to its end before closing it, and OutputOf turns any nonzero status, including the -1
 * of a pipe that did not open, into an exception.
 */
#include "support/command.h"

#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>

namespace maravel {
namespace {

std::string ShellLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    line += '\'';
    // A quote closes the quoted text, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    for (const char c : argument) line += c == '\'' ? "'\\''" : std::string(1, c);
    line += "' ";
  }
  return line;
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& arguments) {
  CommandResult result;
  // With exec the program replaces the shell, so a signal that kills it shows in the wait status,
  // not as an exit code of the shell.
  std::FILE* const pipe = popen(("exec " + ShellLine(arguments)).c_str(), "r");
  if (!pipe) return result;
  for (int c; (c = std::getc(pipe)) != EOF;) result.output += static_cast<char>(c);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

std::string OutputOf(const std::vector<std::string>& arguments) {
  CommandResult result = RunCommand(arguments);
  if (result.status != 0) throw std::runtime_error("This command failed: " + ShellLine(arguments));
  return std::move(result.output);
}

}  // namespace maravel
