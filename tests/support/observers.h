// Lets a test see what the program says to nobody in particular: its fatal errors and its log.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace maravel {

struct FatalError : std::runtime_error {
  using runtime_error::runtime_error;
};

// From now on FatalBox throws FatalError instead of ending the process. Every test starts so.
void ThrowOnFatalErrors();

// The message of the fatal error that the action ends in; empty when it returns.
std::string FatalMessageOf(const std::function<void()>& action);

// Collects the log, as UTF-8, for the length of a scope.
class LogCapture {
 public:
  LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture();

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace maravel
