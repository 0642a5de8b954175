/*
 * Keeps the program's arguments for HasSwitch and picks the first that looks like a full path to a
 * .txt file as PluginViewerFile.
 */
#include "foundation/core/command_line.h"

#include <algorithm>

#include "platform/system/code_page.h"

namespace maravel {
namespace {

std::vector<std::string> Arguments;

bool NamesPluginFile(const std::string& argument) {
  // "/abc.txt" just reaches this length; "/ab.txt" is passed over. The size test comes first, so
  // size() - 4 cannot wrap.
  constexpr std::size_t kShortestPath = 8;
  return argument.size() >= kShortestPath && argument.starts_with('/') &&
         EqualsNoCase(argument.substr(argument.size() - 4), ".txt");
}

}  // namespace

void SetCommandLine(std::vector<std::string> arguments) {
  Arguments = std::move(arguments);
  const auto file = std::find_if(Arguments.begin(), Arguments.end(), NamesPluginFile);
  PluginViewerFile = file != Arguments.end() ? Path(*file) : Path();
}

bool HasSwitch(std::string_view name) {
  return std::any_of(Arguments.begin(), Arguments.end(),
                     [&](const std::string& argument) { return EqualsNoCase(argument, name); });
}

}  // namespace maravel
