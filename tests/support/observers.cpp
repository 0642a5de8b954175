/*
 * Turns fatal errors into exceptions and log lines into a string, by way of process-wide
 * observers; FatalMessageOf only works once ThrowOnFatalErrors has been called.
 */
#include "support/observers.h"

#include "foundation/core/boxes.h"
#include "foundation/core/log.h"

namespace maravel {

void ThrowOnFatalErrors() {
  FatalErrorObserver = [](std::string_view message) { throw FatalError(std::string(message)); };
}

std::string FatalMessageOf(const std::function<void()>& action) {
  try {
    // Exceptions of other types pass through to the caller.
    action();
  } catch (const FatalError& error) {
    return error.what();
  }
  return {};
}

LogCapture::LogCapture() {
  // The observer holds this, hence no copies.
  SetLogObserver([this](std::string_view line) { text_ += line; });
}

LogCapture::~LogCapture() { SetLogObserver(nullptr); }

}  // namespace maravel
