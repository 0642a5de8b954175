// Messages that go to standard error and then into a box of the desktop, among them the one way in which
// the program ends on an error.
#pragma once

#include "foundation/core/format.h"

namespace maravel {

inline constexpr std::string_view kProgramTitle = "Maravel II";

// Closes the main window, so that a fatal box is not hidden behind it and the pointer is free.
inline void (*BeforeFatalBox)() = nullptr;

// Is told of a fatal error before anything else happens. Tests throw from it.
inline void (*FatalErrorObserver)(std::string_view message) = nullptr;

// On standard error and in the log, where a box inside the window will say it too.
void ReportToConsoleAndLog(std::string_view text);

void ShowBox(std::string_view title, std::string_view text);

// Says why a start-up step failed.
void StartupErrorBox(std::string_view text);

template <class... Arguments>
void InfoBox(std::string_view format, const Arguments&... arguments) {
  ShowBox(kProgramTitle, Format(format, arguments...));
}

[[noreturn]] void EndWithMessage(std::string message);

// Ends the process with a failure status. Nothing is saved.
template <class... Arguments>
[[noreturn]] void FatalBox(std::string_view format, const Arguments&... arguments) {
  EndWithMessage(Format(format, arguments...));
}

}  // namespace maravel
