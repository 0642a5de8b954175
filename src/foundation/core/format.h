// printf-style formatting that is safe with formats from files. A conversion that does not suit its
// argument, has none left, or is unknown (%n above all) is printed as it stands.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace maravel {

struct FormatArgument {
  template <std::integral T>
  FormatArgument(T number) : value(static_cast<std::int64_t>(number)) {}
  FormatArgument(double number) : value(number) {}
  FormatArgument(const char* text) : value(std::string_view(text ? text : "")) {}
  FormatArgument(std::string_view text) : value(text) {}
  FormatArgument(const std::string& text) : value(std::string_view(text)) {}

  std::variant<std::int64_t, double, std::string_view> value;
};

using FormatArguments = std::initializer_list<FormatArgument>;

inline constexpr std::size_t kMaxFormatLength = 1023;

// Appends to `out`, however long the result.
void AppendFormat(std::string& out, std::string_view format, FormatArguments arguments);

const std::string& FormatList(std::string_view format, FormatArguments arguments);

// The result, cut at kMaxFormatLength, lies in the calling thread's ring of eight strings, so captions
// made every frame allocate nothing. Copy it to keep it past the next few calls.
template <class... Arguments>
const std::string& Format(std::string_view format, const Arguments&... arguments) {
  return FormatList(format, {arguments...});
}

}  // namespace maravel
