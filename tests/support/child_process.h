// A program that runs beside a test. It never outlives its object, nor the test's process.
#pragma once

#include <functional>
#include <optional>

#include "support/files.h"

namespace maravel {

// Asks again and again until the condition holds. False when it has not after a minute.
bool Eventually(const std::function<bool()>& condition);

class ChildProcess {
 public:
  // To change the environment, begin with "env".
  explicit ChildProcess(const std::vector<std::string>& arguments);
  // A copy of the test's process, which must have no other threads yet. An exception is exit status 1.
  explicit ChildProcess(const std::function<void()>& body);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  int Id() const { return id_; }
  bool IsRunning();
  void Signal(int number);

  // The exit status; -1 after a signal, or when the program does not end.
  int Wait();

  // What it has written so far.
  std::string Output() const { return streams_.Read("output"); }
  std::string Errors() const { return streams_.Read("errors"); }

 private:
  bool Fork();  // True in the child.

  TemporaryDirectory streams_;
  int id_;
  std::optional<int> status_;
};

}  // namespace maravel
