/*
 * Expands printf-style formats without trusting them to match their arguments. AppendFormat copies
 * the plain text, lets ScanConversion split off each conversion, and hands it with the next
 * argument to the Append overload for that argument's type. An overload that returns false has
 * written nothing, and the conversion's own text is then copied instead. FormatList runs the same
 * path into a scratch string and stores the cut result in a ring of strings for each thread.
 */
#include "foundation/core/format.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>

#include "platform/system/code_page.h"

namespace maravel {
namespace {

constexpr std::size_t kRingSize = 8;
// Bounds widths and precisions to 999, so that a format cannot ask for huge padding. "%1234d"
// stops after "%123", finds no kind in '4', and comes out unchanged as "%123" followed by the
// plain text "4d".
constexpr std::size_t kMaxWidthDigits = 3;

// "%-8.2lf" is the options "%-8.2", a length that the argument's own type makes needless, and 'f'.
struct Conversion {
  std::string_view text;
  std::string_view options;
  char kind;
};

Conversion ScanConversion(std::string_view format) {
  std::size_t at = 1;
  const auto skip = [&](std::string_view set, std::size_t most) {
    const std::size_t from = at;
    // find_first_not_of gives npos when the rest of the format matches; size() then holds `at` to
    // the end.
    at = std::min({format.find_first_not_of(set, at), format.size(), at + most});
    return at > from;
  };
  skip("-+ #0", 5);
  skip("0123456789", kMaxWidthDigits);
  if (skip(".", 1)) skip("0123456789", kMaxWidthDigits);
  const std::string_view options = format.substr(0, at);
  skip("hlz", 2);
  if (!skip("%diuoxXcpfFeEgGsn", 1)) return {format.substr(0, at), options, '\0'};
  return {format.substr(0, at), options, format[at - 1]};
}

bool IsOneOf(char kind, std::string_view kinds) { return kinds.find(kind) != std::string_view::npos; }

template <class T>
bool Print(std::string& out, const Conversion& conversion, const T& value) {
  out += fmt::sprintf(std::string(conversion.options) + conversion.kind, value);
  return true;
}

bool Append(std::string& out, const Conversion& conversion, std::int64_t number) {
  if (conversion.kind == 'p')
    return Print(out, {.options = "%08", .kind = 'X'}, static_cast<std::uint32_t>(number));
  if (conversion.kind == 'c') return Print(out, {.options = "%", .kind = 'c'}, static_cast<char>(number));
  // Integers arrive widened to 64 bits. Without the cast -1 under %x would show sixteen digits
  // instead of "ffffffff".
  if (IsOneOf(conversion.kind, "uoxX") && number < 0)
    return Print(out, conversion, static_cast<std::uint32_t>(number));
  return IsOneOf(conversion.kind, "diuoxX") && Print(out, conversion, number);
}

bool Append(std::string& out, const Conversion& conversion, double number) {
  return IsOneOf(conversion.kind, "fFeEgG") && Print(out, conversion, number);
}

// Widths count bytes, which is also what a text takes on the screen.
bool Append(std::string& out, const Conversion& conversion, std::string_view text) {
  if (conversion.kind != 's') return false;
  const std::string_view options = conversion.options;
  const auto numberIn = [](std::string_view digits) {
    std::size_t number = 0;
    for (const char digit : digits) {
      if (digit >= '0' && digit <= '9') number = number * 10 + (digit - '0');
    }
    return number;
  };
  const std::size_t point = options.find('.');
  if (point != std::string_view::npos) text = CutAtChar(text, numberIn(options.substr(point)));
  // The maximum keeps the unsigned subtraction from wrapping when the text is wider than its
  // field. "%-8.3s" with "abcdef" keeps "abc" and puts 8 - 3 = 5 blanks after it.
  const std::size_t padding = std::max(numberIn(options.substr(0, point)), text.size()) - text.size();
  const bool padsLeft = !IsOneOf('-', options);
  out.append(padsLeft ? padding : 0, ' ').append(text).append(padsLeft ? 0 : padding, ' ');
  return true;
}

}  // namespace

void AppendFormat(std::string& out, std::string_view format, FormatArguments arguments) {
  const FormatArgument* next = arguments.begin();
  for (std::size_t at = format.find('%'); at != std::string_view::npos; at = format.find('%')) {
    out += format.substr(0, at);
    const Conversion conversion = ScanConversion(format.substr(at));
    format.remove_prefix(at + conversion.text.size());
    const auto append = [&](const auto& value) { return Append(out, conversion, value); };
    if (conversion.kind == '%') {
      out += '%';
    } else if (conversion.kind == '\0' || next == arguments.end() || !std::visit(append, next++->value)) {
      out += conversion.text;
    }
  }
  out += format;
}

const std::string& FormatList(std::string_view format, FormatArguments arguments) {
  thread_local std::array<std::string, kRingSize> ring;
  thread_local std::size_t last = 0;
  thread_local std::string scratch;  // An argument may be the very slot whose turn has come.

  scratch.clear();
  AppendFormat(scratch, format, arguments);
  // A result lasts through the next seven calls on its thread; the eighth writes over it.
  last = (last + 1) % kRingSize;
  return ring[last] = CutAtChar(scratch, kMaxFormatLength);
}

}  // namespace maravel
