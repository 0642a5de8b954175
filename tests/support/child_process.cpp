#include "support/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

#include "platform/system/clock.h"

namespace maravel {

bool Eventually(const std::function<bool()>& condition) {
  constexpr std::uint32_t kPatience = 60'000, kPause = 10;
  for (const std::uint32_t start = GetMilliseconds(); !condition(); SleepMilliseconds(kPause)) {
    if (GetMilliseconds() - start > kPatience) return false;
  }
  return true;
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
  std::vector<char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);

  if (!Fork()) return;
  execvp(pointers.front(), pointers.data());
  _exit(127);
}

ChildProcess::ChildProcess(const std::function<void()>& body) {
  if (!Fork()) return;
  try {
    body();
  } catch (const std::exception& error) {
    std::fputs(error.what(), stderr);
    _exit(1);
  }
  _exit(0);
}

bool ChildProcess::Fork() {
  const Path output = streams_.Write("output", ""), errors = streams_.Write("errors", "");
  id_ = fork();
  if (id_ < 0) throw std::runtime_error("Cannot start a process");
  if (id_ > 0) return false;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  dup2(open(output.c_str(), O_WRONLY | O_CLOEXEC), STDOUT_FILENO);
  dup2(open(errors.c_str(), O_WRONLY | O_CLOEXEC), STDERR_FILENO);
  return true;
}

ChildProcess::~ChildProcess() {
  Signal(SIGKILL);
  Wait();
}

bool ChildProcess::IsRunning() {
  if (int status; !status_ && waitpid(id_, &status, WNOHANG) == id_) {
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return !status_;
}

void ChildProcess::Signal(int number) {
  if (IsRunning()) kill(id_, number);
}

int ChildProcess::Wait() {
  Eventually([this] { return !IsRunning(); });
  return status_.value_or(-1);
}

}  // namespace maravel
