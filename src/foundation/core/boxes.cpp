/*
 * Writes each message to standard error and the log before opening a native box, so the text is on
 * record while the box waits; a fatal message then ends the process.
 */
#include "foundation/core/boxes.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/core/log.h"
#include "platform/system/code_page.h"
#include "platform/system/native_box.h"

namespace maravel {

void ReportToConsoleAndLog(std::string_view text) {
  // Adds a line end only where the text has none, so no blank line follows.
  const char* const ending = text.ends_with('\n') ? "" : "\n";
  std::fprintf(stderr, "%s%s", ToUtf8(text).c_str(), ending);
  Log("%s%s", text, ending);
}

void ShowBox(std::string_view title, std::string_view text) {
  ReportToConsoleAndLog(text);
  ShowNativeBox(title, text);
}

void StartupErrorBox(std::string_view text) { ShowBox("エラー"_cp932, text); }

void EndWithMessage(std::string message) {
  if (FatalErrorObserver) FatalErrorObserver(message);
  ReportToConsoleAndLog(message);
  // Runs before the box opens, if a hook has been set.
  if (BeforeFatalBox) BeforeFatalBox();
  ShowNativeBox(kProgramTitle, message);
  // No destructor runs: the error may have struck in the middle of any change.
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace maravel
