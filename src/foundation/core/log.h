// The debug log: a line for each start-up step, shutdown step and resource. It goes to debug.txt with
// "-dbf", and to the log observer. Any thread may write to it.
#pragma once

#include <functional>

#include "foundation/core/format.h"

namespace maravel {

// Chooses the target and writes the opening lines.
void InitDebugStream();

void LogList(std::string_view format, FormatArguments arguments);

// The format brings its own line break.
template <class... Arguments>
void Log(std::string_view format, const Arguments&... arguments) {
  LogList(format, {arguments...});
}

void LogSeparator();
void LogSystemInfo();

// Opens a start-up or shutdown step: a separator and the step's name.
void LogStep(std::string_view name);

// Takes the place of a debugger's output window. It is given UTF-8 and must not log.
void SetLogObserver(std::function<void(std::string_view)> observer);

}  // namespace maravel
