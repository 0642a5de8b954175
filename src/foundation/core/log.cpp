/*
 * Formats each line in CP932, cuts it, converts it to UTF-8 and gives it to the file, the observer
 * or both. LogMutex guards both targets and is held throughout, so lines from different threads do
 * not mix. SetCommandLine and ProgramDirectory must be set before InitDebugStream, which reads
 * them to choose the file.
 */
#include "foundation/core/log.h"

#include <mutex>

#include "foundation/core/command_line.h"
#include "platform/system/clock.h"
#include "platform/system/code_page.h"
#include "platform/system/system_info.h"

namespace maravel {
namespace {

constexpr std::size_t kMaxLineLength = 255;
constexpr int kPlatformId = 0;

std::mutex LogMutex;
Path LogFile;
std::function<void(std::string_view)> LogObserver;

}  // namespace

void InitDebugStream() {
  {
    // The lock ends with this block because LogStep takes the same mutex again, and a std::mutex
    // locked twice by one thread would hang.
    const std::lock_guard lock(LogMutex);
    LogFile = HasSwitch("-dbf") ? ProgramDirectory / "debug.txt" : Path();
  }
  LogStep("InitDebugStream");
  LogSystemInfo();
}

void LogList(std::string_view format, FormatArguments arguments) {
  const std::lock_guard lock(LogMutex);
  if (LogFile.empty() && !LogObserver) return;

  std::string whole;
  AppendFormat(whole, format, arguments);
  std::string line = ToUtf8(CutAtChar(whole, kMaxLineLength));
  // The cut may have taken the line break of a long line; without it the next entry would run on.
  if (whole.ends_with('\n') && !line.ends_with('\n')) line += '\n';

  // The file is closed after every line, so the log survives a crash.
  if (!LogFile.empty()) AppendToFile(LogFile, line);
  if (LogObserver) LogObserver(line);
}

void LogSeparator() { Log("----------------------------------------\n"); }

void LogSystemInfo() {
  const LocalTime now = GetLocalTime();
  const SystemInfo system = GetSystemInfo();
  Log("%4d/%02d/%02d %02d:%02d\n", now.year, now.month, now.day, now.hour, now.minute);
  Log("OS = ID %d ver, %d.%d build %d\n", kPlatformId, system.majorVersion, system.minorVersion,
      system.build);
  Log("利用可能／搭載メモリ = %d/%d MB\n"_cp932, system.availableMemory >> 20, system.totalMemory >> 20);
}

void LogStep(std::string_view name) {
  LogSeparator();
  Log("%s\n", name);
}

void SetLogObserver(std::function<void(std::string_view)> observer) {
  const std::lock_guard lock(LogMutex);
  LogObserver = std::move(observer);
}

}  // namespace maravel
